#pragma once
// The one tooltip window of the main window: plain tips for the controls and
// the balloon hints that temporarily replace one of them.
#include "base/handles.h"

class CToolTip {
public:
    explicit CToolTip(HWND mainWindow);
    virtual ~CToolTip() = default;

    HWND window() const { return tipWindow.get(); }

    // The tooltip window keeps its own copy of every text it is given.
    void addTool(HWND control, const char *text);
    void updateTipText(HWND control, const char *text);
    void showBalloon(HWND control, const char *title, const char *text);
    void hideBalloon(HWND control, const char *text);

private:
    UniqueWindow tipWindow;
    HINSTANCE instance = nullptr;
};
