#include "base/system_library_win.h"

#include <cstring>
#include <string>

HMODULE loadSystemLibrary(const char *fileName) {
    if (!fileName || !*fileName || std::strpbrk(fileName, "\\/:"))
        return nullptr;
    char folder[MAX_PATH];
    const UINT n = GetSystemDirectoryA(folder, sizeof folder);
    if (n == 0 || n >= sizeof folder)
        return nullptr;
    const std::string path = std::string(folder, n) + "\\" + fileName;
    // The library's own imports are then looked for beside it, in the system folder, first.
    return LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
