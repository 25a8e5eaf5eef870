#pragma once
// Skins: helpers of DAROder::loadSkin and of the painting of owner-drawn items.
#include <windows.h>

#include "ui/pages.h"

// Sends the message to every descendant of the window, depth first: for each
// child in z-order, first that child's descendants, then the child.
void sendToDescendants(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// Themed frame only for a skin, themed frame and controls without one; then
// every descendant of the main window hears of the change. Nothing happens
// when the system offers no visual styles.
void applyVisualStyles(HWND mainWindow, bool skinned);

// WM_MEASUREITEM of the main window: only the emoticon menu items (id 0) are
// measured. Returns TRUE.
LRESULT measureMenuItem(WPARAM id, MEASUREITEMSTRUCT *item);

// WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT or WM_CTLCOLORLISTBOX of a page (0 to 3),
// answered with the skin's colours.
LRESULT skinColour(Surface page, UINT msg, WPARAM wParam, LPARAM lParam);
