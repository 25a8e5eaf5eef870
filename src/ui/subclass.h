#pragma once
// Subclassing: the previous window procedure goes into the window's
// GWLP_USERDATA slot before the new one is installed. A subclass procedure
// reads the slot once, on its first message, into a static of its own and
// forwards what it does not handle with CallWindowProcA.
#include <windows.h>

inline void subclassWindow(HWND window, WNDPROC procedure) {
    SetWindowLongPtrA(window, GWLP_USERDATA, GetWindowLongPtrA(window, GWLP_WNDPROC));
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

inline WNDPROC previousProcedure(HWND window) {
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// ID_STC_HELPLINK: a help cursor, and a click opens the help index.
LRESULT CALLBACK HelpLinkProc(HWND link, UINT msg, WPARAM wParam, LPARAM lParam);

// ID_TAB_PAGES: the strip's background is the tab brush of the layout named
// by its kLayoutProperty.
constexpr char kLayoutProperty[] = "QuorvelLayout";
LRESULT CALLBACK TabStripProc(HWND tabStrip, UINT msg, WPARAM wParam, LPARAM lParam);

// The edit of ID_CMB_STATUS and the robot's two answer edits: a middle click,
// or a click with Ctrl held, opens the macro menu; its choice is typed at the caret.
LRESULT CALLBACK MacroEditProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam);

// The drop-down list of ID_CMB_STATUS: a right click removes the entry under
// the selection, and the list keeps the size the user drags it to.
LRESULT CALLBACK StatusListProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam);
