#include "ui/control_ids.h"
#include "ui/subclass.h"

LRESULT CALLBACK HelpLinkProc(HWND link, UINT msg, WPARAM wParam, LPARAM lParam) {
    static const WNDPROC previous = previousProcedure(link);
    switch (msg) {
    case WM_MOUSEMOVE:
        SetCursor(LoadCursor(nullptr, IDC_HELP));
        return 0;
    case WM_LBUTTONDOWN:
        PostMessageA(GetParent(link), WM_COMMAND, ID_MNU_HELPINDEX, 0);
        return 0;
    }
    return CallWindowProcA(previous, link, msg, wParam, lParam);
}
