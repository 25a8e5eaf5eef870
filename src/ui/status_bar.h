#pragma once
// The status bar at the bottom of the main window: part 0 up to x 100,
// part 1 the rest.
#include "base/handles.h"

class CStatusBar {
public:
    explicit CStatusBar(HWND mainWindow);
    virtual ~CStatusBar() = default;

    HWND window() const { return bar.get(); }

    // Docks the bar again at the bottom of the main window.
    void resize();
    void setText(const char *text, int part);

private:
    UniqueWindow bar;
};
