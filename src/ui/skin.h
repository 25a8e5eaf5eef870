#pragma once
// Skins: helpers of DAROder::loadSkin and of the painting of owner-drawn items.
#include <windows.h>

#include "ui/pages.h"

// Sends the message to every descendant of the window, depth first: for each
// child in z-order, first that child's descendants, then the child.
void sendToDescendants(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// Themed frame only for a skin, themed frame and controls without one; then,
// when that changed what the program had, every descendant of the main window
// hears of it. Nothing happens when the system offers no visual styles.
void applyVisualStyles(HWND mainWindow, bool skinned);

// WM_MEASUREITEM of the main window: only the emoticon menu items (id 0) are
// measured. Returns TRUE.
LRESULT measureMenuItem(WPARAM id, MEASUREITEMSTRUCT *item);

class CMainLayout;

// Loads skin n of the skin popup (0 or one that cannot be found: none) into
// the layout and onto the main window; returns the skin now shown.
int applySkin(CMainLayout &layout, HWND mainWindow, int n);

// The pieces of the owner-drawn items and of the colours the controls ask for.
bool onStatusPanel(int id); // the control lies on the personal-status panel
COLORREF brushColour(HBRUSH brush, COLORREF fallback);
// The brush origin where the main window's own tiling of a pattern brush has it.
void alignWithMainWindow(HDC dc, HWND window, RECT r, HWND mainWindow);
void drawEmoticonItem(const DRAWITEMSTRUCT *item, HBITMAP picture);
void drawHelpLink(HDC dc);
void drawTab(const DRAWITEMSTRUCT *item, const CMainLayout &layout);
void drawStatusPanel(const DRAWITEMSTRUCT *item, const CMainLayout &layout, HBRUSH panelBrush);
void drawRunState(const DRAWITEMSTRUCT *item, const CMainLayout &layout, HBRUSH panelBrush, bool publishing);
