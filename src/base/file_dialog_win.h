#pragma once
// The fields every file dialog of the program fills alike: one file of at
// most MAX_PATH bytes, starting in the current folder.
#include <windows.h>

#include <commdlg.h>

#include <string>

// The process's current folder, or "" when it cannot be read.
std::string currentFolder();

// A dialog over file (its starting text), owned by owner and starting in
// folder, which must outlive the dialog.
OPENFILENAMEA fileDialogFields(HWND owner, char (&file)[MAX_PATH], const char *filter, const char *title,
                               const std::string &folder, DWORD flags);
