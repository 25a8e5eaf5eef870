#include "program_folder.h"

#include "test_paths.h"

#include <windows.h>

#include <string>

namespace {

void removeTree(const std::string &folder) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                removeTree(path);
            } else {
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}

bool copyTree(const std::string &from, const std::string &to) {
    if (!CreateDirectoryA(to.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((from + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        const std::string source = from + "\\" + name, target = to + "\\" + name;
        ok = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? copyTree(source, target)
                                                                : CopyFileA(source.c_str(), target.c_str(), FALSE) != 0;
    } while (ok && FindNextFileA(find, &found));
    FindClose(find);
    return ok;
}

} // namespace

bool layOutProgramFolder() {
    removeTree(QUORVEL_DIST_DIR);
    return copyTree(QUORVEL_BUILT_DIST_DIR, QUORVEL_DIST_DIR);
}
