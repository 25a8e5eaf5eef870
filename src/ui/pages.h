#pragma once
// The four pages of the main window. Each page is a "#32770" window whose
// procedure is replaced right after creation. The procedures live in
// ui/pages_win.cpp: each routes its own messages to the handlers of the
// subsystem that owns the page (status commands in DAROder, the options in
// app/, the robot page in robot/, the log in app/activity_log) and shares the
// handling of the rest; what no handler takes goes to DefDlgProcA.
#include <windows.h>

#include "ui/surface.h"

LRESULT CALLBACK statusPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK robotPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK optionsPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK logPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);

// Lets a press on an empty spot of a page drag the main window.
void dragMainWindow(HWND page);

// Options page (app/options_page_win.cpp): the autostart entry, the date
// picture's balloon and the ModuloSeconds check.
void onOptionsPageCommand(HWND page, int id, int code, HWND control);

// Log page (app/activity_log_win.cpp): its two commands and the colours of
// the log; addLog writes to the edit attached when the page is built.
void onLogPageCommand(HWND page, int id, int code, HWND control);
bool logPageColour(HWND page, HWND control, HDC dc, LRESULT &brush);
void attachLogEdit(HWND edit);
