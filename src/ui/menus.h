#pragma once
// The menu bar of the main window and the tray popup, which shares the
// robot, Quick PM and emoticon popups with it.
#include <windows.h>

struct InterfaceTexts;

struct Menus {
    HMENU bar;
    HMENU tray; // holds the bar's robot, Quick PM and emoticon popups
};

// Builds the menu bar, and the tray popup from its popups. The skin popup
// lists the folders under "<programFolder>\Skins".
Menus buildMenus(const InterfaceTexts &texts, const char *programFolder);

// Positions of the shared popups in the tray popup; they come first.
constexpr int kTraySharedPopups = 3;

// Appends one item per folder under "<programFolder>\Skins", in the order the
// file system lists them, as commands 701, 702, ... (at most up to 799).
void appendSkinItems(HMENU skinMenu, const char *programFolder);

// Applies the language texts again to the menu items that take them; the
// fixed English titles and items stay as they are.
void relabelMenus(HMENU bar, HMENU tray, const InterfaceTexts &texts);
