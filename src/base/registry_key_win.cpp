#include "base/registry_key.h"

#include <cstring>

CRegistryKey::CRegistryKey(const char *subKey, REGSAM access)
    : CRegistryKey(HKEY_CURRENT_USER, subKey, access) {}

CRegistryKey::CRegistryKey(HKEY root, const char *subKey, REGSAM access) {
    openError_ = RegOpenKeyExA(root, subKey, 0, access, &key_);
    if (openError_ != ERROR_SUCCESS)
        key_ = nullptr;
}

CRegistryKey::~CRegistryKey() {
    if (key_)
        RegCloseKey(key_);
}

LONG CRegistryKey::create(const char *subKey, REGSAM access) {
    HKEY created = nullptr;
    LONG rc = RegCreateKeyExA(HKEY_CURRENT_USER, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                              nullptr, &created, nullptr);
    if (rc == ERROR_SUCCESS) {
        if (key_)
            RegCloseKey(key_);
        key_ = created;
    }
    return rc;
}

LONG CRegistryKey::setValue(const char *name, DWORD type, const void *data, DWORD size) {
    if (!key_)
        return ERROR_INVALID_HANDLE;
    return RegSetValueExA(key_, name, 0, type, static_cast<const BYTE *>(data), size);
}

LONG CRegistryKey::queryValue(const char *name, void *data, DWORD *size, DWORD *type) {
    if (!key_)
        return ERROR_INVALID_HANDLE;
    return RegQueryValueExA(key_, name, nullptr, type, static_cast<BYTE *>(data), size);
}

LONG CRegistryKey::deleteValue(const char *name) {
    if (!key_)
        return ERROR_INVALID_HANDLE;
    return RegDeleteValueA(key_, name);
}

LONG CRegistryKey::enumKey(char *name, DWORD index, DWORD *nameSize) {
    if (!key_)
        return ERROR_INVALID_HANDLE;
    FILETIME lastWrite;
    return RegEnumKeyExA(key_, index, name, nameSize, nullptr, nullptr, nullptr, &lastWrite);
}

LONG CRegistryKey::enumValue(char *name, DWORD index, DWORD *nameSize, void *data, DWORD *dataSize) {
    if (!key_)
        return ERROR_INVALID_HANDLE;
    const DWORD nameCap = *nameSize;
    LONG rc = RegEnumValueA(key_, index, name, nameSize, nullptr, nullptr, static_cast<BYTE *>(data), dataSize);
    if (rc != ERROR_MORE_DATA)
        return rc;
    // Either buffer may have been short, and a short name buffer holds no
    // terminated name: ask for the name alone.
    *nameSize = nameCap;
    rc = RegEnumValueA(key_, index, name, nameSize, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_SUCCESS)
        return ERROR_MORE_DATA;
    if (nameCap)
        name[0] = '\0';
    *nameSize = 0;
    return rc == ERROR_MORE_DATA ? ERROR_FILENAME_EXCED_RANGE : rc;
}

LONG CRegistryKey::setNumber(const char *name, DWORD value) {
    return setValue(name, REG_DWORD, &value, sizeof value);
}

LONG CRegistryKey::setText(const char *name, const char *text) {
    return setValue(name, REG_SZ, text, static_cast<DWORD>(std::strlen(text)));
}

LONG CRegistryKey::queryNumber(const char *name, DWORD &value) {
    DWORD read = 0, size = sizeof read, type = REG_NONE;
    LONG rc = queryValue(name, &read, &size, &type);
    if (rc == ERROR_MORE_DATA || (rc == ERROR_SUCCESS && (type != REG_DWORD || size != sizeof read)))
        return ERROR_INVALID_DATA;
    if (rc == ERROR_SUCCESS)
        value = read;
    return rc;
}

LONG CRegistryKey::queryText(const char *name, char *buf, DWORD cap) {
    if (cap == 0)
        return ERROR_MORE_DATA;
    // Read into a scratch copy so a failed or oversized read leaves buf as it was.
    char scratch[1024];
    if (cap > sizeof scratch)
        cap = sizeof scratch;
    // Room for a text of cap - 1 characters stored with its zero.
    DWORD size = cap, type = REG_NONE;
    LONG rc = queryValue(name, scratch, &size, &type);
    if (rc != ERROR_SUCCESS)
        return rc;
    if (type != REG_SZ)
        return ERROR_INVALID_DATA;
    if (size == cap && scratch[cap - 1] != '\0')
        return ERROR_MORE_DATA; // cap characters without a zero do not fit with one
    scratch[size < cap ? size : cap - 1] = '\0';
    std::memcpy(buf, scratch, std::strlen(scratch) + 1);
    return rc;
}
