#pragma once
// The test-only switch of the library doubles: while the file named by the
// environment variable exists, a call does not come back.
#include <windows.h>

namespace hang_switch {

inline void holdWhileMarked(const char *variable) {
    char path[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA(variable, path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return;
    while (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
        Sleep(20);
}

} // namespace hang_switch
