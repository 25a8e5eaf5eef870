#pragma once
// One open registry key for the length of one load, save or list change.
#include <windows.h>

class CRegistryKey {
public:
    CRegistryKey(const char *subKey, REGSAM access);
    CRegistryKey(HKEY root, const char *subKey, REGSAM access);
    CRegistryKey(const CRegistryKey &) = delete;
    CRegistryKey &operator=(const CRegistryKey &) = delete;
    virtual ~CRegistryKey();

    bool isOpen() const { return key_ != nullptr; }
    // Why the constructor could not open the key (0 when it could).
    LONG openError() const { return openError_; }
    // Creates or opens subKey under HKEY_CURRENT_USER into this object.
    LONG create(const char *subKey, REGSAM access);
    LONG setValue(const char *name, DWORD type, const void *data, DWORD size);
    // type, when given, receives the value's registry type.
    LONG queryValue(const char *name, void *data, DWORD *size, DWORD *type = nullptr);
    LONG deleteValue(const char *name);
    LONG enumKey(char *name, DWORD index, DWORD *nameSize);
    // Value index: its name into name (*nameSize bytes in, its length out) and
    // its data. ERROR_MORE_DATA: the name is read and terminated, the data did
    // not fit (*dataSize is what it needs). A name that does not fit is
    // ERROR_FILENAME_EXCED_RANGE, leaving name empty: that value cannot be named.
    LONG enumValue(char *name, DWORD index, DWORD *nameSize, void *data, DWORD *dataSize);

    // Conveniences over the calls above for the two value types in use.
    LONG setNumber(const char *name, DWORD value);
    LONG setText(const char *name, const char *text); // without the terminating zero
    // A REG_DWORD value; leaves value untouched and answers ERROR_INVALID_DATA
    // for any other type or size, ERROR_FILE_NOT_FOUND when it is missing.
    LONG queryNumber(const char *name, DWORD &value);
    // A REG_SZ value into buf (cap bytes), always terminated, whether or not
    // it was stored with its zero. A longer text (ERROR_MORE_DATA), another
    // type (ERROR_INVALID_DATA) or a missing value leaves buf untouched.
    LONG queryText(const char *name, char *buf, DWORD cap);

private:
    HKEY key_ = nullptr;
    LONG openError_ = 0;
};

namespace regaccess {
constexpr REGSAM kQueryValue = KEY_QUERY_VALUE, kSetValue = KEY_SET_VALUE;
constexpr REGSAM kRead = KEY_READ, kWrite = KEY_WRITE, kReadWrite = KEY_READ | KEY_WRITE;
} // namespace regaccess
