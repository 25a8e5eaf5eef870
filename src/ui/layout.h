#pragma once
// The main window's interface: controls, pages, menus, and the skin state.
#include <windows.h>

class CLanguage;
class CToolTip;

class CMainLayout {
public:
    CMainLayout() = default;
    CMainLayout(const CMainLayout &) = delete;
    CMainLayout &operator=(const CMainLayout &) = delete;
    virtual ~CMainLayout() = default;

    // Builds every child control, the four pages, the menu bar and the tray
    // popup, then lets the language table release the labels it no longer
    // needs. When a page cannot be created, nothing after it is built.
    void createInterface(HWND mainWindow, CLanguage *language, CToolTip *toolTip, HWND pages[4]);
    // Applies the texts of a newly loaded language to the interface built by
    // createInterface, then lets the table release the labels as it does.
    void relabelInterface(HWND mainWindow, CLanguage *language, CToolTip *toolTip, HWND pages[4]);
    // Shows (hide false) or hides the main window, animated when asked to.
    void animateWindow(HWND window, bool hide);

    // Skin state; the pattern brushes are deleted by the owner of the layout.
    int skinId = 0;
    HBRUSH backgroundBrush = nullptr;
    HBRUSH tabBrush = nullptr;
};
