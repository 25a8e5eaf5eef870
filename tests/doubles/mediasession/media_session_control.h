#pragma once
// The tests' side of the media session double: registering it for the
// runtime class as a system would, and rewriting its sessions' script.
#include "doubles/mediasession/media_session_script.h"
#include "test_paths.h"

#include <windows.h>

#include <string>

namespace media_session_double {

constexpr char kClassKey[] =
    "Software\\Microsoft\\WindowsRuntime\\ActivatableClassId\\"
    "Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager";

// In the registry view of this process's bitness, the one the program of
// the same build reads.
inline bool registerDouble(const std::string &path = QUORVEL_DOUBLES_DIR "\\mediasession.dll") {
    HKEY key;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kClassKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const bool ok = RegSetValueExA(key, "DllPath", 0, REG_SZ, reinterpret_cast<const BYTE *>(path.c_str()),
                                   static_cast<DWORD>(path.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

inline void unregisterDouble() { RegDeleteKeyA(HKEY_LOCAL_MACHINE, kClassKey); }

// Replaces the script at once: written aside, then renamed over it.
inline bool script(const std::string &text) {
    const std::string path = scriptPath(), aside = path + ".new";
    HANDLE file = CreateFileA(aside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                    written == text.size();
    CloseHandle(file);
    if (!ok)
        return false;
    // The double may be reading the script this very moment.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (MoveFileExA(aside.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
            return true;
        Sleep(20);
    }
    return false;
}

inline void removeScript() { DeleteFileA(scriptPath().c_str()); }

} // namespace media_session_double
