#include "ui/pages.h"

LRESULT CALLBACK robotPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_LBUTTONDOWN:
        dragMainWindow(page);
        break;
    }
    return DefDlgProcA(page, msg, wParam, lParam);
}
