// Saved templates: the save button, the right click in the status list and
// the load at start-up, each for the Yahoo ID signed in at that moment.
#include "status/custom_list_win.h"

#include "base/activity_log.h"
#include "base/registry_key.h"
#include "status/custom_status.h"
#include "status/md5.h"
#include "status/status_cycle.h"
#include "status/status_host.h"
#include "status/status_view.h"

#include <string>
#include <vector>

namespace {
constexpr int kSavedTemplateMax = 260; // what the status box holds

// Copies every value of from into to; false when one could not be read or written.
bool copyValues(CRegistryKey &from, CRegistryKey &to) {
    std::vector<char> data(kCustomDataCap);
    for (DWORD i = 0;; ++i) {
        char name[kCustomNameCap];
        DWORD nameSize = sizeof name, dataSize = static_cast<DWORD>(data.size());
        LONG rc = from.enumValue(name, i, &nameSize, data.data(), &dataSize);
        if (rc == ERROR_MORE_DATA && dataSize <= kLegacyValueMax) {
            data.resize(dataSize);
            nameSize = sizeof name;
            rc = from.enumValue(name, i, &nameSize, data.data(), &dataSize);
        }
        if (rc == ERROR_NO_MORE_ITEMS)
            return true;
        if (rc != ERROR_SUCCESS || to.setValue(name, REG_SZ, data.data(), dataSize) != ERROR_SUCCESS)
            return false;
    }
}

// Earlier builds kept a list at legacyCustomListKey, inside the program's own
// keys. It moves once, while the lists' key has none for that ID; the old key
// goes only when every value was copied.
void moveLegacyList(const char *yahooId) {
    const std::string path = customListKey(yahooId);
    {
        CRegistryKey current(path.c_str(), regaccess::kQueryValue);
        if (current.isOpen() || current.openError() != ERROR_FILE_NOT_FOUND)
            return;
    }
    const std::string legacyPath = legacyCustomListKey(yahooId);
    bool copied = false;
    {
        CRegistryKey legacy(legacyPath.c_str(), regaccess::kRead);
        if (!legacy.isOpen())
            return;
        CRegistryKey moved(path.c_str(), regaccess::kWrite);
        if (moved.create(path.c_str(), regaccess::kWrite) != ERROR_SUCCESS)
            return;
        copied = copyValues(legacy, moved);
    }
    if (copied)
        RegDeleteKeyA(HKEY_CURRENT_USER, legacyPath.c_str());
    else
        addLog("Saved statuses: some could not be moved from their earlier place, which is kept");
}
} // namespace

bool writeCustomStatus(const char *yahooId, std::string_view text, TemplateDigest digest) {
    const std::string name = digest(text);
    if (name.empty())
        return true; // the failed step is logged already
    moveLegacyList(yahooId);
    const std::string path = customListKey(yahooId);
    CRegistryKey key(path.c_str(), regaccess::kWrite);
    if (!key.isOpen() && key.create(path.c_str(), regaccess::kWrite) != ERROR_SUCCESS)
        return false;
    key.setValue(name.c_str(), REG_SZ, text.data(), static_cast<DWORD>(text.size()));
    return true;
}

bool deleteCustomStatus(const char *yahooId, std::string_view text, TemplateDigest digest) {
    const std::string name = digest(text);
    if (name.empty())
        return true;
    moveLegacyList(yahooId);
    CRegistryKey key(customListKey(yahooId).c_str(), regaccess::kWrite);
    if (!key.isOpen())
        return false;
    key.deleteValue(name.c_str());
    return true;
}

bool loadCustomList(const char *yahooId, HWND comboBox) {
    moveLegacyList(yahooId);
    CRegistryKey key(customListKey(yahooId).c_str(), regaccess::kRead);
    if (!key.isOpen())
        return true;
    for (unsigned i = 0; i < kMaxCustomStatuses; ++i) {
        char name[kCustomNameCap];
        char data[kCustomDataCap];
        DWORD nameSize = sizeof name, dataSize = sizeof data;
        data[0] = '\0';
        const LONG rc = key.enumValue(name, i, &nameSize, data, &dataSize);
        if (rc == ERROR_NO_MORE_ITEMS)
            return true;
        if (rc == ERROR_MORE_DATA || rc == ERROR_FILENAME_EXCED_RANGE) {
            // One that does not fit stays stored and unlisted; the rest still load.
            const std::string line = std::string("Saved status ") + (rc == ERROR_MORE_DATA ? name : "?") +
                                     " skipped: longer than the list takes";
            addLog(line.c_str());
            continue;
        }
        if (rc != ERROR_SUCCESS)
            return false;
        const std::string text(storedTemplate(data, dataSize));
        SendMessageA(comboBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    return true;
}

void CStatusCycle::saveStatusToList() {
    const std::string text = view_.statusBoxText(kSavedTemplateMax);
    view_.listTemplate(text);
    addCustomStatus(text.c_str());
}

void CStatusCycle::addCustomStatus(const char *text) {
    const char *id = host_.yahooId();
    if (id && !writeCustomStatus(id, text))
        MessageBoxA(nullptr, "Error writing new status to Reg.", "Error", MB_OK);
}

void CStatusCycle::removeCustomStatus(const char *text) {
    const char *id = host_.yahooId();
    if (id && !deleteCustomStatus(id, text))
        MessageBoxA(nullptr, "remove::Cant't delete from Reg.", "Err", MB_OK);
}

void CStatusCycle::loadCustomStatuses(HWND comboBox) {
    const char *id = host_.yahooId();
    if (id && !loadCustomList(id, comboBox))
        MessageBoxA(nullptr, "Reg error 29451", "Err", MB_OK);
}
