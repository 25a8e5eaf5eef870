// Painting with the skin state: the pieces of the owner-drawn items and of the
// colours the controls ask their parents for.
#include "ui/skin.h"

#include "base/handles.h"
#include "extras/emoticons.h"
#include "ui/control_ids.h"
#include "ui/layout.h"
#include "ui/subclass.h"

#include <algorithm>

// The emoticon rows painted on the tooltip background rather than the menu's.
constexpr UINT kFirstTooltipRow = ID_MNU_EMOTICON + 48, kLastTooltipRow = ID_MNU_EMOTICON + 78;
constexpr UINT kTooltipRowsFrom = ID_MNU_EMOTICON + 85;

// The controls that lie on the personal-status panel and take its colour.
constexpr int kOnStatusPanel[] = {ID_RAD_SETPS,    ID_EDT_NOPLAYER, ID_EDT_TIMEUP,      ID_CHK_NOPLAYER,
                                  ID_CHK_ZEROTIME, ID_CHK_LIVEEDIT, ID_EDT_PREVIEW, ID_STC_PREVIEWRATES};

bool onStatusPanel(int id) {
    for (int panelId : kOnStatusPanel)
        if (panelId == id)
            return true;
    return false;
}

constexpr char kHelpText[] = "Quorvel help...";
constexpr char kRunning[] = "Running...";
constexpr char kNotRunning[] = "Press Ok or hit Enter!";

COLORREF brushColour(HBRUSH brush, COLORREF fallback) {
    LOGBRUSH info = {};
    return GetObjectA(brush, sizeof info, &info) == sizeof info ? info.lbColor : fallback;
}

// Puts the brush origin where the main window's own tiling of a pattern
// brush would have it, for the rectangle r of the window.
void alignWithMainWindow(HDC dc, HWND window, RECT r, HWND mainWindow) {
    MapWindowPoints(window, mainWindow, reinterpret_cast<POINT *>(&r), 2);
    SetBrushOrgEx(dc, -r.left, -r.top, nullptr);
}

static const char *emoticonLabel(UINT command) {
    const Emoticon *row = emoticonRow(static_cast<int>(command) - ID_MNU_EMOTICON);
    return row ? row->caption : "";
}

// Centred in the item's first 40 pixels, magenta transparent.
static void drawEmoticonPicture(HDC dc, const RECT &r, HBITMAP picture) {
    BITMAP info = {};
    if (!GetObjectA(picture, sizeof info, &info))
        return;
    UniqueMemoryDc memory(CreateCompatibleDC(dc));
    if (!memory)
        return;
    ScopedSelect usePicture(memory.get(), picture);
    GdiTransparentBlt(dc, r.left + (40 - info.bmWidth) / 2, r.top + 2, info.bmWidth, info.bmHeight, memory.get(), 0,
                      0, info.bmWidth, info.bmHeight, RGB(255, 0, 255));
}

static bool onTooltipBackground(UINT command) {
    return (command >= kFirstTooltipRow && command <= kLastTooltipRow) || command >= kTooltipRowsFrom;
}

void drawEmoticonItem(const DRAWITEMSTRUCT *item, HBITMAP picture) {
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
    if (picture)
        drawEmoticonPicture(dc, r, picture);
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
    // Three pixels down, as far as the tab's height leaves the caption whole.
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    r.top += std::max(0L, std::min(3L, static_cast<long>(r.bottom - r.top - metrics.tmHeight)));
    if (const char *label = reinterpret_cast<const char *>(item->itemData))
        DrawTextA(dc, label, -1, &r, DT_CENTER);
}

void drawStatusPanel(const DRAWITEMSTRUCT *item, const CMainLayout &layout, HBRUSH panelBrush) {
    if (!layout.panelEnabled)
        return;
    ScopedSelect useBrush(item->hDC, panelBrush);
    const RECT &r = item->rcItem;
    RoundRect(item->hDC, r.left, r.top, r.right, r.bottom, 10, 10);
}

void drawRunState(const DRAWITEMSTRUCT *item, const CMainLayout &layout, HBRUSH panelBrush, bool publishing) {
    HDC dc = item->hDC;
    SetBkMode(dc, TRANSPARENT);
    if (layout.panelEnabled) {
        FillRect(dc, &item->rcItem, panelBrush);
    } else {
        alignWithMainWindow(dc, item->hwndItem, item->rcItem, GetAncestor(item->hwndItem, GA_ROOT));
        FillRect(dc, &item->rcItem, layout.backgroundBrush.get());
    }
    if (publishing) {
        SetTextColor(dc, RGB(0, 0, 255));
        TextOutA(dc, 0, 0, kRunning, sizeof kRunning - 1);
    } else {
        SetTextColor(dc, RGB(255, 0, 0));
        TextOutA(dc, 0, 0, kNotRunning, sizeof kNotRunning - 1);
    }
}

LRESULT measureMenuItem(WPARAM id, MEASUREITEMSTRUCT *item) {
    if (id != 0)
        return TRUE;
    item->itemWidth = 5 * static_cast<UINT>(lstrlenA(emoticonLabel(item->itemID))) + 40;
    item->itemHeight = 22;
    return TRUE;
}


LRESULT CALLBACK TabStripProc(HWND tabStrip, UINT msg, WPARAM wParam, LPARAM lParam) {
    static const WNDPROC previous = previousProcedure(tabStrip);
    // Looked up only where it is needed: under Wine every property read is a
    // round trip to the server.
    if (msg == WM_ERASEBKGND) {
        if (const auto *layout = static_cast<const CMainLayout *>(GetPropA(tabStrip, kLayoutProperty))) {
            RECT r;
            GetClientRect(tabStrip, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, layout->tabBrush.get());
            return 0;
        }
    }
    if (msg == WM_NCDESTROY)
        RemovePropA(tabStrip, kLayoutProperty);
    return CallWindowProcA(previous, tabStrip, msg, wParam, lParam);
}
