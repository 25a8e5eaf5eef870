// Saved templates: the save button, the right click in the status list and
// the load at start-up, each for the Yahoo ID signed in at that moment.
#include "app/daroder.h"

#include "base/registry_key.h"
#include "status/custom_list_win.h"
#include "status/custom_status.h"
#include "status/md5.h"
#include "ui/control_ids.h"

#include <string>

namespace {
constexpr int kTemplateCap = 261; // the status box holds 260 characters
} // namespace

bool writeCustomStatus(const char *yahooId, std::string_view text) {
    const std::string digest = md5Hex(text);
    const std::string path = customListKey(yahooId);
    CRegistryKey key(path.c_str(), regaccess::kWrite);
    if (!key.isOpen() && key.create(path.c_str(), regaccess::kWrite) != ERROR_SUCCESS)
        return false;
    if (!digest.empty())
        key.setValue(digest.c_str(), REG_SZ, text.data(), static_cast<DWORD>(text.size()));
    return true;
}

bool deleteCustomStatus(const char *yahooId, std::string_view text) {
    const std::string path = customListKey(yahooId);
    CRegistryKey key(path.c_str(), regaccess::kWrite);
    if (!key.isOpen())
        return false;
    const std::string digest = md5Hex(text);
    if (!digest.empty())
        key.deleteValue(digest.c_str());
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

void DAROder::saveStatusToList() {
    HWND box = GetDlgItem(pages_[kStatusPage], ID_CMB_STATUS);
    char text[kTemplateCap] = "";
    GetWindowTextA(box, text, sizeof text);
    if (SendMessageA(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)) == CB_ERR)
        SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    addCustomStatus(text);
}

void DAROder::addCustomStatus(const char *text) {
    const char *id = messengers_.yahoo() ? messengers_.yahoo()->readYahooId() : nullptr;
    if (id && !writeCustomStatus(id, text))
        MessageBoxA(nullptr, "Error writing new status to Reg.", "Error", MB_OK);
}

void DAROder::removeCustomStatus(const char *text) {
    const char *id = messengers_.yahoo() ? messengers_.yahoo()->readYahooId() : nullptr;
    if (id && !deleteCustomStatus(id, text))
        MessageBoxA(nullptr, "remove::Cant't delete from Reg.", "Err", MB_OK);
}

void DAROder::loadCustomStatuses(HWND comboBox) {
    const char *id = messengers_.yahoo() ? messengers_.yahoo()->readYahooId() : nullptr;
    if (id && !loadCustomList(id, comboBox))
        MessageBoxA(nullptr, "Reg error 29451", "Err", MB_OK);
}
