#include "base/program_path.h"

#include <windows.h>

std::string programFolder() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return {};
    std::string folder(path, n);
    size_t slash = folder.rfind('\\');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

std::string pathBesideProgram(const char *name) {
    std::string folder = programFolder();
    return folder.empty() ? folder : folder + "\\" + name;
}
