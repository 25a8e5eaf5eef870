// Saved templates: the save button, the right click in the status list and
// the load at start-up, each for the Yahoo ID signed in at that moment.
#include "status/custom_list_win.h"

#include "base/registry_key.h"
#include "status/custom_status.h"
#include "status/md5.h"
#include "status/status_cycle.h"
#include "status/status_host.h"
#include "status/status_view.h"

#include <string>

namespace {
constexpr int kSavedTemplateMax = 260; // what the status box holds
} // namespace

bool writeCustomStatus(const char *yahooId, std::string_view text, TemplateDigest digest) {
    const std::string name = digest(text);
    if (name.empty())
        return true; // the failed step is logged already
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
    CRegistryKey key(customListKey(yahooId).c_str(), regaccess::kWrite);
    if (!key.isOpen())
        return false;
    key.deleteValue(name.c_str());
    return true;
}

bool loadCustomList(const char *yahooId, HWND comboBox) {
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
