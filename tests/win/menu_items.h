#pragma once
// Reading the program's menus back in the tests that build them in-process.
#include <windows.h>

#include <string>

inline std::string menuText(HMENU menu, UINT item, UINT by = MF_BYPOSITION) {
    char text[256] = "";
    GetMenuStringA(menu, item, text, sizeof text, by);
    return text;
}

inline UINT menuType(HMENU menu, int position) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info);
    return info.fType;
}
