#pragma once
// The one tooltip window of the main window: plain tips for the controls and
// the balloon hints that temporarily replace one of them.
#include <windows.h>

class CToolTip {
public:
    explicit CToolTip(HWND mainWindow);
    CToolTip(const CToolTip &) = delete;
    CToolTip &operator=(const CToolTip &) = delete;
    virtual ~CToolTip();

    HWND window() const { return tipWindow; }

    // The tooltip window keeps its own copy of every text it is given.
    void addTool(HWND control, const char *text);
    void updateTipText(HWND control, const char *text);
    void showBalloon(HWND control, const char *title, const char *text);
    void hideBalloon(HWND control, const char *text);

private:
    HWND tipWindow = nullptr;
    HINSTANCE instance = nullptr;
};
