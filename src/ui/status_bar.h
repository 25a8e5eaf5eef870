#pragma once
// The status bar at the bottom of the main window: part 0 up to x 100,
// part 1 the rest.
#include <windows.h>

class CStatusBar {
public:
    explicit CStatusBar(HWND mainWindow);
    CStatusBar(const CStatusBar &) = delete;
    CStatusBar &operator=(const CStatusBar &) = delete;
    virtual ~CStatusBar();

    HWND window() const { return bar; }

    // Docks the bar again at the bottom of the main window.
    void resize();
    void setText(const char *text, int part);

private:
    HWND bar = nullptr;
};
