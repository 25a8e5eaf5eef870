#pragma once
// The menu bar of the main window and the tray popup, which shares the
// robot, Quick PM and emoticon popups with it.
#include <windows.h>

struct InterfaceTexts;

// The tray popup; it lives for the whole run.
extern HMENU g_trayMenu;

// Builds the menu bar, and g_trayMenu from its popups. The skin popup lists
// the folders under "<programFolder>\Skins".
HMENU buildMenus(const InterfaceTexts &texts, const char *programFolder);

// Appends one item per folder under "<programFolder>\Skins", in the order the
// file system lists them, as commands 701, 702, ... (at most up to 799).
void appendSkinItems(HMENU skinMenu, const char *programFolder);
