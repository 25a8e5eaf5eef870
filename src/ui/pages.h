#pragma once
// Window procedures of the four pages. Each page is a "#32770" window whose
// procedure is replaced right after creation; what a page procedure does not
// handle goes to DefDlgProcA.
#include <windows.h>

LRESULT CALLBACK statusPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK robotPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK optionsPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK logPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);

// Lets a press on an empty spot of a page drag the main window.
void dragMainWindow(HWND page);

// The log page's edit control, where addLog writes; set when the page is built.
void attachLogEdit(HWND edit);
