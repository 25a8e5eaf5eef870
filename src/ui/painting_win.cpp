// Painting with the skin state: the colours the controls ask their parents
// for, the owner-drawn items and the tab strip's background.
#include "ui/skin.h"

#include "app/daroder.h"
#include "app/handles.h"
#include "ui/control_ids.h"
#include "ui/subclass.h"

namespace {

constexpr int kMainWindowPage = 100;
constexpr int kFromMainWindow = 0, kFromStatusPage = 1;

constexpr char kHelpText[] = "Quorvel help...";
constexpr char kRunning[] = "Running...";
constexpr char kNotRunning[] = "Press Ok or hit Enter!";

COLORREF brushColour(HBRUSH brush, COLORREF fallback) {
    LOGBRUSH info = {};
    return GetObjectA(brush, sizeof info, &info) == sizeof info ? info.lbColor : fallback;
}

// Puts the brush origin where the main window's own tiling of a pattern
// brush would have it, for the rectangle r of the window.
void alignWithMainWindow(HDC dc, HWND window, RECT r) {
    MapWindowPoints(window, g_main->mainWindow, reinterpret_cast<POINT *>(&r), 2);
    SetBrushOrgEx(dc, -r.left, -r.top, nullptr);
}

// The emoticon menu items are painted from the emoticon table; until that
// table is there, the rows have no picture and no label.
const char *emoticonLabel(UINT /*command*/) {
    return "";
}

bool onTooltipBackground(UINT command) {
    return (command >= 648 && command <= 678) || command >= 685;
}

void drawEmoticonItem(const DRAWITEMSTRUCT *item) {
    const bool selected = item->itemState & ODS_SELECTED;
    const int colour = selected ? COLOR_HIGHLIGHT : onTooltipBackground(item->itemID) ? COLOR_INFOBK : COLOR_MENU;
    HDC dc = item->hDC;
    const RECT &r = item->rcItem;
    HBRUSH brush = GetSysColorBrush(colour);
    if (selected) {
        UniquePen frame(CreatePen(PS_SOLID, 1, RGB(255, 255, 0)));
        ScopedSelect useBrush(dc, brush);
        ScopedSelect usePen(dc, frame.get());
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
    } else {
        FillRect(dc, &r, brush);
    }
    const char *label = emoticonLabel(item->itemID);
    if (!*label)
        return;
    SetBkColor(dc, GetSysColor(colour));
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    TextOutA(dc, r.left + 40, r.top + 3, label, lstrlenA(label));
}

// The text colour the DC already has (the skin's static text colour) gives
// the link's colour and the inverse of it a one-pixel shadow.
void drawHelpLink(HDC dc) {
    UniqueFont font(CreateFontA(-12, 0, 0, 0, 0, FALSE, TRUE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma Bold"));
    ScopedSelect useFont(dc, font.get());
    const COLORREF colour = GetTextColor(dc) >> 1;
    SetTextColor(dc, ~colour & 0x00FFFFFF);
    TextOutA(dc, 1, 1, kHelpText, sizeof kHelpText - 1);
    SetTextColor(dc, colour);
    TextOutA(dc, 0, 0, kHelpText, sizeof kHelpText - 1);
}

// The item data of a tab is its label.
void drawTab(const DRAWITEMSTRUCT *item, const CMainLayout &layout) {
    HDC dc = item->hDC;
    RECT r = item->rcItem;
    if (item->itemState == ODS_SELECTED)
        FillRect(dc, &r, layout.tabBrush.get());
    SetTextColor(dc, layout.tabTextColour);
    SetBkMode(dc, TRANSPARENT);
    r.top += 3;
    if (const char *label = reinterpret_cast<const char *>(item->itemData))
        DrawTextA(dc, label, -1, &r, DT_CENTER);
}

void drawStatusPanel(const DRAWITEMSTRUCT *item, const DAROder &main) {
    if (!main.panelEnabled)
        return;
    ScopedSelect useBrush(item->hDC, main.panelBrush);
    const RECT &r = item->rcItem;
    RoundRect(item->hDC, r.left, r.top, r.right, r.bottom, 10, 10);
}

void drawRunState(const DRAWITEMSTRUCT *item, const DAROder &main) {
    HDC dc = item->hDC;
    SetBkMode(dc, TRANSPARENT);
    if (main.panelEnabled) {
        FillRect(dc, &item->rcItem, main.panelBrush);
    } else {
        alignWithMainWindow(dc, item->hwndItem, item->rcItem);
        FillRect(dc, &item->rcItem, main.layout.backgroundBrush.get());
    }
    if (main.publishing) {
        SetTextColor(dc, RGB(0, 0, 255));
        TextOutA(dc, 0, 0, kRunning, sizeof kRunning - 1);
    } else {
        SetTextColor(dc, RGB(255, 0, 0));
        TextOutA(dc, 0, 0, kNotRunning, sizeof kNotRunning - 1);
    }
}

} // namespace

HBRUSH DAROder::onCtlColorStatic(HDC dc, HWND control, int page) {
    // The controls that lie on the status panel take its colour.
    if (page == kStatusPage && panelEnabled && panelBrush &&
        IsDlgButtonChecked(pages[kStatusPage], ID_RAD_SETPS) == BST_CHECKED) {
        const int id = GetDlgCtrlID(control);
        if (id >= ID_RAD_SETPS && id <= ID_CHK_LIVEEDIT) {
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, ~brushColour(panelBrush, panelColour) & 0x00FFFFFF);
            return panelBrush;
        }
    }
    if ((page < kStatusPage || page > kLogPage) && page != kMainWindowPage)
        return nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, layout.staticTextColour);
    RECT r;
    GetClientRect(control, &r);
    alignWithMainWindow(dc, control, r);
    return layout.backgroundBrush.get();
}

HBRUSH DAROder::onCtlColorEdit(HDC dc, HWND /*control*/) {
    SetTextColor(dc, layout.editTextColour);
    SetBkColor(dc, brushColour(layout.editBrush.get(), GetSysColor(COLOR_WINDOW)));
    return layout.editBrush.get();
}

HBRUSH DAROder::onCtlColorListBox(HDC dc, HWND /*control*/) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, layout.listTextColour);
    // For list boxes that fill their empty part with the background colour
    // rather than the brush.
    SetBkColor(dc, brushColour(layout.listBrush.get(), GetSysColor(COLOR_WINDOW)));
    return layout.listBrush.get();
}

LRESULT DAROder::onDrawItem(int source, int id, const DRAWITEMSTRUCT *item) {
    if (source == kFromMainWindow) {
        if (id == 0)
            drawEmoticonItem(item);
        else if (id == ID_STC_HELPLINK)
            drawHelpLink(item->hDC);
        else if (id == ID_TAB_PAGES)
            drawTab(item, layout);
    } else if (source == kFromStatusPage) {
        if (id == ID_STC_STATUSPANEL)
            drawStatusPanel(item, *this);
        else if (id == ID_STC_RUNSTATE)
            drawRunState(item, *this);
    }
    return 1;
}

LRESULT measureMenuItem(WPARAM id, MEASUREITEMSTRUCT *item) {
    if (id != 0)
        return TRUE;
    item->itemWidth = 5 * static_cast<UINT>(lstrlenA(emoticonLabel(item->itemID))) + 40;
    item->itemHeight = 22;
    return TRUE;
}

LRESULT skinColour(int page, UINT msg, WPARAM wParam, LPARAM lParam) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    HBRUSH brush = nullptr;
    if (msg == WM_CTLCOLORSTATIC)
        brush = g_main->onCtlColorStatic(dc, control, page);
    else if (msg == WM_CTLCOLOREDIT)
        brush = g_main->onCtlColorEdit(dc, control);
    else if (msg == WM_CTLCOLORLISTBOX)
        brush = g_main->onCtlColorListBox(dc, control);
    return reinterpret_cast<LRESULT>(brush);
}

LRESULT CALLBACK TabStripProc(HWND tabStrip, UINT msg, WPARAM wParam, LPARAM lParam) {
    static const WNDPROC previous = previousProcedure(tabStrip);
    if (msg == WM_ERASEBKGND && g_main) {
        RECT r;
        GetClientRect(tabStrip, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, g_main->layout.tabBrush.get());
        return 0;
    }
    return CallWindowProcA(previous, tabStrip, msg, wParam, lParam);
}
