#include "base/file_dialog_win.h"

std::string currentFolder() {
    std::string folder(GetCurrentDirectoryA(0, nullptr), '\0');
    if (!folder.empty())
        folder.resize(GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), &folder[0]));
    return folder;
}

OPENFILENAMEA fileDialogFields(HWND owner, char (&file)[MAX_PATH], const char *filter, const char *title,
                               const std::string &folder, DWORD flags) {
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder.c_str();
    ofn.lpstrTitle = title;
    ofn.Flags = flags;
    return ofn;
}
