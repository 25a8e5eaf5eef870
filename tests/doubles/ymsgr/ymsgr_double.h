#pragma once
// The "ymsgr:" address handler's double: registered for the protocol, it
// appends the address it was opened with, one line each, to the file named
// by the environment variable below, which the program passes on to it.
#include "test_paths.h"

#include <windows.h>

#include <string>

namespace ymsgr_double {

constexpr char kLogVariable[] = "QUORVEL_YMSGR_LOG";

inline void setKey(const std::string &path, const char *name, const std::string &value) {
    HKEY key;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}

// What the messenger's installer does for its addresses.
inline void registerProtocol() {
    setKey("ymsgr", nullptr, "URL:ymsgr Protocol");
    setKey("ymsgr", "URL Protocol", "");
    setKey("ymsgr\\shell\\open\\command", nullptr, "\"" QUORVEL_DOUBLES_DIR "\\ymsgr.exe\" \"%1\"");
}

inline void unregisterProtocol() {
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "ymsgr\\shell\\open\\command");
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "ymsgr\\shell\\open");
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "ymsgr\\shell");
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "ymsgr");
}

} // namespace ymsgr_double
