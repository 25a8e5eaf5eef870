// The status box's edit and drop-down list, and the robot's answer edits:
// the macro menu and the list's removal and sizing.
#include "ui/status_box.h"

#include "base/handles.h"
#include "status/macros.h"
#include "ui/control_ids.h"
#include "ui/macro_menu.h"
#include "ui/subclass.h"

#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

namespace {

ListSize g_listSize; // for the run; not saved
StatusBoxHooks g_hooks;
bool g_hooked = false;

bool opensMacroMenu(UINT msg, WPARAM keys) {
    if (msg == WM_MBUTTONDOWN)
        return true;
    if (msg != WM_LBUTTONDOWN && msg != WM_RBUTTONUP)
        return false;
    const WPARAM both = MK_LBUTTON | MK_RBUTTON;
    return (keys & both) == both || (keys & MK_CONTROL);
}

// Texts are built while the values exist; the menu copies them, so nothing
// borrowed from the player reader outlives the building.
HMENU buildMacroMenu(bool robotMacros) {
    HMENU presets = CreatePopupMenu();
    HMENU popup = CreatePopupMenu();
    g_hooks.withMacroValues([&](CMacroValues &values) {
        for (size_t p = 0; p < macroPresets().size(); ++p)
            AppendMenuA(presets, MF_STRING, static_cast<UINT_PTR>(MACRO_PRESET_FIRST + static_cast<int>(p)),
                        presetMenuItem(p, values).c_str());
        AppendMenuA(popup, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(presets), "Presets");
        const size_t items = robotMacros ? MACRO_MENU_ROBOT_ITEMS : MACRO_MENU_STATUS_ITEMS;
        for (size_t i = 0; i < items; ++i)
            AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(MACRO_MENU_FIRST + static_cast<int>(i)),
                        macroMenuItem(i, values).c_str());
    });
    return popup;
}

void showMacroMenu(HWND edit, LPARAM at) {
    const bool robotMacros = g_hooks.robotPageShown();
    UniqueMenu popup(buildMacroMenu(robotMacros));
    POINT p = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    ClientToScreen(edit, &p);
    TrackPopupMenu(popup.get(), TPM_RIGHTBUTTON | TPM_VCENTERALIGN | TPM_NOANIMATION, p.x, p.y, 0, edit, nullptr);
}

// The whole text of entry n of the box.
std::string entryText(HWND box, LRESULT n) {
    const LRESULT length = SendMessageA(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(n), 0);
    if (length == CB_ERR || length < 0)
        return {};
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT got = SendMessageA(box, CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(text.data()));
    return got > 0 ? std::string(text.data(), static_cast<size_t>(got < length ? got : length)) : std::string();
}

void removeSelectedEntry() {
    HWND box = g_hooks.statusBox();
    const LRESULT selected = SendMessageA(box, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR)
        return;
    g_hooks.removeCustomStatus(entryText(box, selected).c_str());
    SendMessageA(box, CB_DELETESTRING, static_cast<WPARAM>(selected), 0);
}

void setListCursor(LPARAM at) {
    const int x = static_cast<short>(LOWORD(at)), y = static_cast<short>(HIWORD(at));
    const char *shape = IDC_ARROW;
    switch (listCursor(x, y, g_listSize)) {
    case ListCursor::kSizeWE:
        shape = IDC_SIZEWE;
        break;
    case ListCursor::kSizeNS:
        shape = IDC_SIZENS;
        break;
    case ListCursor::kArrow:
        break;
    }
    SetCursor(LoadCursorA(nullptr, shape));
}

// Set until the first time it is asked for: the first take reads the box.
bool g_statusBoxEdited = true;

// What changes an edit's text other than typing. The box hands a text set on
// it to its edit this way with the edit's notification held back.
bool changesText(UINT msg) {
    switch (msg) {
    case WM_SETTEXT:
    case WM_CLEAR:
    case WM_CUT:
    case WM_PASTE:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL:
        return true;
    }
    return false;
}

} // namespace

bool takeStatusBoxEdited() {
    const bool edited = g_statusBoxEdited;
    g_statusBoxEdited = false;
    return edited;
}

void setStatusBoxHooks(StatusBoxHooks hooks) {
    g_hooks = std::move(hooks);
    g_hooked = true;
}

// The previous procedure is read from each window's own slot: the three
// edits need not share one.
LRESULT CALLBACK MacroEditProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
    const WNDPROC previous = previousProcedure(edit);
    if (changesText(msg) && g_hooked && GetParent(edit) == g_hooks.statusBox())
        g_statusBoxEdited = true;
    try {
        if (msg == WM_COMMAND) {
            if (const char *text = macroMenuInsertion(LOWORD(wParam)))
                SendMessageA(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
        } else if (g_hooked && opensMacroMenu(msg, wParam)) {
            showMacroMenu(edit, lParam);
        } else if (g_hooked && msg == WM_NOTIFY && lParam &&
                   reinterpret_cast<const NMHDR *>(lParam)->code == static_cast<UINT>(TTN_POP)) {
            g_hooks.restoreTip(edit, 1);
        }
    } catch (...) {
    }
    return CallWindowProcA(previous, edit, msg, wParam, lParam);
}

LRESULT CALLBACK StatusListProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
    const WNDPROC previous = previousProcedure(list);
    try {
        switch (msg) {
        case WM_RBUTTONUP:
            if (g_hooked)
                removeSelectedEntry();
            break;
        case WM_EXITSIZEMOVE: {
            RECT r;
            GetWindowRect(list, &r);
            g_listSize = listSizeAfterDrag(r.right - r.left, r.bottom - r.top);
            return 0;
        }
        case WM_MOUSEMOVE:
            setListCursor(lParam);
            break;
        case WM_GETMINMAXINFO:
            reinterpret_cast<MINMAXINFO *>(lParam)->ptMinTrackSize = {350, 120};
            break;
        case LB_FINDSTRING:
            SetWindowPos(list, nullptr, 0, 0, g_listSize.w + 5, g_listSize.h + 5,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
    } catch (...) {
    }
    return CallWindowProcA(previous, list, msg, wParam, lParam);
}
