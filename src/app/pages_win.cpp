#include "ui/pages.h"

namespace {
constexpr WPARAM kMoveByCaption = SC_MOVE + 2;
}

void dragMainWindow(HWND page) {
    SendMessageA(GetParent(page), WM_SYSCOMMAND, kMoveByCaption, 0);
}

LRESULT CALLBACK statusPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_LBUTTONDOWN:
        dragMainWindow(page);
        break;
    }
    return DefDlgProcA(page, msg, wParam, lParam);
}

LRESULT CALLBACK optionsPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_LBUTTONDOWN:
        dragMainWindow(page);
        break;
    }
    return DefDlgProcA(page, msg, wParam, lParam);
}
