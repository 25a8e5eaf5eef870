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
    LONG queryValue(const char *name, void *data, DWORD *size);
    LONG deleteValue(const char *name);
    LONG enumKey(char *name, DWORD index, DWORD *nameSize);
    LONG enumValue(char *name, DWORD index, DWORD *nameSize, void *data, DWORD *dataSize);

    // Conveniences over the calls above for the two value types in use.
    LONG setNumber(const char *name, DWORD value);
    LONG setText(const char *name, const char *text); // without the terminating zero
    // Leaves value untouched when the value is missing or not 4 bytes.
    LONG queryNumber(const char *name, DWORD &value);
    // Reads into buf (cap bytes), always terminated; leaves buf untouched on failure.
    LONG queryText(const char *name, char *buf, DWORD cap);

private:
    HKEY key_ = nullptr;
    LONG openError_ = 0;
};

namespace regaccess {
constexpr REGSAM kQueryValue = 0x1, kSetValue = 0x2, kQuerySet = 0x3;
constexpr REGSAM kRead = 0x20019, kWrite = 0x20006, kReadWrite = 0x2001F;
} // namespace regaccess
