#include "status/status_page.h"

#include "status/status_cycle.h"
#include "status/status_host.h"
#include "ui/control_ids.h"
#include "ui/pages.h"

#include <string>
#include <utility>

namespace {
// The controls of the personal-status group, shown only in that mode.
constexpr int kPersonalStatusGroup[] = {
    ID_BTN_OK,    ID_EDT_NOPLAYER, ID_EDT_TIMEUP,      ID_CHK_NOPLAYER, ID_CHK_ZEROTIME,
    ID_CHK_LIVEEDIT, ID_CMB_YICON, ID_CMB_MSNICON, ID_STC_STATUSPANEL, ID_STC_RUNSTATE,
};
constexpr int kTargetDateControls[] = {ID_EDT_TGYEAR, ID_EDT_TGMONTH, ID_EDT_TGDAY,
                                       ID_EDT_TGHOUR, ID_EDT_TGMIN,   ID_BTN_SETTARGET};

// The preview sits in the free row between the no-player and the time-up
// templates. It stays in every mode: it shows what publishing would send before it starts.
constexpr int kPreviewTop = 127, kPreviewHeight = 13;
constexpr size_t kStandardStatusMax = 19;
constexpr char kPreviewTip[] = "The status as it would be published now";
constexpr char kRatesTip[] = "Updates per hour each messenger would get, sending only changes and holding back floods";

std::string controlText(HWND page, int id, int maxChars) {
    std::string text(static_cast<size_t>(maxChars) + 1, '\0');
    int n = GetDlgItemTextA(page, id, &text[0], maxChars + 1);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

// Item i of a combo's list; "" when there is no such item.
std::string comboItemText(HWND combo, LRESULT i) {
    const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length == CB_ERR || length < 0)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT n = SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

unsigned fieldNumber(HWND page, int id) {
    return GetDlgItemInt(page, id, nullptr, FALSE); // no number counts as 0
}

HWND makePreviewControl(const char *cls, DWORD style, int id, int x, int width, HWND page, HINSTANCE instance) {
    HWND control = CreateWindowExA(0, cls, nullptr, WS_CHILD | WS_VISIBLE | style, x, kPreviewTop, width,
                                   kPreviewHeight, page, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                                   nullptr);
    if (control) {
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        // Above the status panel, which was made first.
        SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return control;
}
} // namespace

void CStatusPage::attach(HWND page, HWND mainWindow, CStatusCycle &cycle) {
    page_ = page;
    mainWindow_ = mainWindow;
    cycle_ = &cycle;
    HWND lines = GetDlgItem(page_, ID_CMB_MSGLINES);
    std::vector<std::string> shown;
    const LRESULT n = SendMessageA(lines, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i)
        shown.push_back(comboItemText(lines, i));
    const LRESULT selected = SendMessageA(lines, CB_GETCURSEL, 0, 0);
    cycle_->adoptMessageLines(std::move(shown), selected == CB_ERR ? -1 : static_cast<int>(selected));
    cycle_->chooseStatusType(static_cast<int>(SendDlgItemMessageA(page_, ID_CMB_YICON, CB_GETCURSEL, 0, 0)));
}

void CStatusPage::createPreview(HINSTANCE instance) {
    HWND edit = makePreviewControl("EDIT", ES_READONLY | ES_AUTOHSCROLL, ID_EDT_PREVIEW, 10, 270, page_, instance);
    HWND rates = makePreviewControl("STATIC", SS_RIGHT | SS_NOTIFY | SS_ENDELLIPSIS, ID_STC_PREVIEWRATES, 285, 185,
                                    page_, instance);
    if (edit)
        host_.addTip(edit, kPreviewTip);
    if (rates)
        host_.addTip(rates, kRatesTip);
    cycle_->attachPreview(edit, rates);
}

std::string CStatusPage::standardStatus(int i) const {
    std::string text = comboItemText(GetDlgItem(page_, ID_CMB_YSTATUS), i);
    if (text.size() > kStandardStatusMax)
        text.resize(kStandardStatusMax);
    return text;
}

bool CStatusPage::ticked(int id) const {
    return IsDlgButtonChecked(page_, id) == BST_CHECKED;
}

std::string CStatusPage::statusBoxText(int maxChars) const {
    return controlText(page_, ID_CMB_STATUS, maxChars);
}
std::string CStatusPage::noPlayerTemplate(int maxChars) const {
    return controlText(page_, ID_EDT_NOPLAYER, maxChars);
}
std::string CStatusPage::timeUpTemplate(int maxChars) const {
    return controlText(page_, ID_EDT_TIMEUP, maxChars);
}
bool CStatusPage::noPlayerChosen() const { return ticked(ID_CHK_NOPLAYER); }
bool CStatusPage::zeroTimeChosen() const { return ticked(ID_CHK_ZEROTIME); }
bool CStatusPage::webStatusChosen() const { return ticked(ID_CHK_PLUGIN00); }
bool CStatusPage::randomLines() const { return ticked(ID_RAD_MSGRANDOM); }
bool CStatusPage::countUp() const { return ticked(ID_CHK_COUNTUP); }

TargetDate CStatusPage::targetDate() const {
    return {fieldNumber(page_, ID_EDT_TGYEAR), fieldNumber(page_, ID_EDT_TGMONTH), fieldNumber(page_, ID_EDT_TGDAY),
            fieldNumber(page_, ID_EDT_TGHOUR), fieldNumber(page_, ID_EDT_TGMIN)};
}

DurationFields CStatusPage::duration() const {
    return {fieldNumber(page_, ID_EDT_CDDAYS), fieldNumber(page_, ID_EDT_CDHOURS), fieldNumber(page_, ID_EDT_CDMINS)};
}

void CStatusPage::listTemplate(const std::string &text) {
    HWND box = GetDlgItem(page_, ID_CMB_STATUS);
    if (SendMessageA(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())) ==
        CB_ERR)
        SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void CStatusPage::showStatusType(int type) {
    SendDlgItemMessageA(page_, ID_CMB_YICON, CB_SETCURSEL, static_cast<WPARAM>(type), 0);
}

void CStatusPage::showMessageLines(const std::vector<std::string> &lines) {
    HWND list = GetDlgItem(page_, ID_CMB_MSGLINES);
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    for (const std::string &line : lines)
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

void CStatusPage::showMessageLine(int line) {
    SendDlgItemMessageA(page_, ID_CMB_MSGLINES, CB_SETCURSEL, static_cast<WPARAM>(line), 0);
}

void CStatusPage::showRunState() {
    InvalidateRect(GetDlgItem(page_, ID_STC_RUNSTATE), nullptr, TRUE);
}

void CStatusPage::lockTargetDate(bool locked) {
    for (int id : kTargetDateControls)
        EnableWindow(GetDlgItem(page_, id), !locked);
}

// The three status-mode radio buttons show the personal-status group only for ID_RAD_SETPS.
void CStatusPage::showPersonalStatusGroup(int modeId) {
    HWND panel = GetDlgItem(page_, ID_STC_STATUSPANEL);
    if (modeId != ID_RAD_SETPS && panel && IsWindowVisible(panel)) {
        RECT r;
        GetWindowRect(panel, &r);
        MapWindowPoints(nullptr, mainWindow_, reinterpret_cast<POINT *>(&r), 2);
        InvalidateRect(mainWindow_, &r, TRUE);
    }
    const int show = modeId == ID_RAD_SETPS ? SW_SHOWNORMAL : SW_HIDE;
    for (int id : kPersonalStatusGroup)
        ShowWindow(GetDlgItem(page_, id), show);
}

void CStatusPage::onCommand(int id, int code, HWND control) {
    if (!cycle_)
        return; // the page's controls are still being made
    CStatusCycle &cycle = *cycle_;
    if (id == ID_RAD_AVAILABLE || id == ID_RAD_STANDARD || id == ID_RAD_SETPS)
        showPersonalStatusGroup(id);
    switch (id) {
    case ID_BTN_OK:
        cycle.startPublishing();
        EnableWindow(GetDlgItem(page_, ID_BTN_OK), FALSE);
        break;
    case ID_RAD_AVAILABLE:
        host_.goAvailable();
        break;
    case ID_RAD_STANDARD: {
        cycle.stopPublishing();
        HWND standard = GetDlgItem(page_, ID_CMB_YSTATUS);
        SendMessageA(page_, WM_COMMAND, MAKEWPARAM(ID_CMB_YSTATUS, CBN_SELCHANGE), reinterpret_cast<LPARAM>(standard));
        break;
    }
    case ID_RAD_SETPS:
        cycle.startPublishing();
        EnableWindow(GetDlgItem(page_, ID_BTN_OK), FALSE);
        break;
    case ID_CMB_YICON:
        cycle.chooseStatusType(static_cast<int>(SendDlgItemMessageA(page_, ID_CMB_YICON, CB_GETCURSEL, 0, 0)));
        cycle.schimbaStatus();
        break;
    case ID_CMB_MSNICON:
        cycle.schimbaStatus();
        break;
    case ID_CMB_MSGLINES: {
        // Every notification, so a dropped list left with Escape is followed too.
        const LRESULT line = SendDlgItemMessageA(page_, ID_CMB_MSGLINES, CB_GETCURSEL, 0, 0);
        cycle.chooseMessageLine(line == CB_ERR ? -1 : static_cast<int>(line));
        break;
    }
    case ID_BTN_MSGFILE:
        host_.chooseMessageFile();
        break;
    case ID_CMB_YSTATUS:
        if (code != CBN_SELCHANGE)
            break;
        if (ticked(ID_RAD_STANDARD)) {
            LRESULT i = SendMessageA(control, CB_GETCURSEL, 0, 0);
            if (i != CB_ERR)
                host_.applyStandardStatus(static_cast<int>(i));
        } else {
            SendDlgItemMessageA(page_, ID_RAD_STANDARD, BM_CLICK, 0, 0);
        }
        break;
    case ID_CMB_STATUS:
        if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) {
            if (!ticked(ID_CHK_LIVEEDIT)) {
                cycle.stopPublishing();
                EnableWindow(GetDlgItem(page_, ID_BTN_OK), TRUE);
            }
        } else if (code == CBN_SETFOCUS || code == CBN_KILLFOCUS) {
            HWND edit = FindWindowExA(control, nullptr, "EDIT", nullptr);
            if (code == CBN_SETFOCUS)
                host_.showHint(edit, 0);
            else
                host_.restoreTip(edit, 1);
        }
        break;
    case ID_BTN_SAVESTATUS:
        cycle.saveStatusToList();
        break;
    case ID_BTN_SETTARGET:
        cycle.clock().startFromTarget();
        break;
    case ID_BTN_SETDURATION:
        cycle.clock().startFromDuration();
        break;
    case ID_CHK_NOPLAYER:
        EnableWindow(GetDlgItem(page_, ID_EDT_NOPLAYER), ticked(ID_CHK_NOPLAYER));
        break;
    case ID_CHK_ZEROTIME:
        EnableWindow(GetDlgItem(page_, ID_EDT_TIMEUP), ticked(ID_CHK_ZEROTIME));
        break;
    case ID_CHK_LIVEEDIT:
        ShowWindow(GetDlgItem(page_, ID_BTN_OK), ticked(ID_CHK_LIVEEDIT) ? SW_HIDE : SW_SHOW);
        if (ticked(ID_CHK_LIVEEDIT))
            cycle.startPublishing();
        break;
    case ID_STC_STATUSPANEL:
        if (code == STN_CLICKED)
            dragMainWindow(page_);
        else if (code == STN_DBLCLK)
            host_.choosePanelColour();
        break;
    case ID_EDT_MSGINTERVAL:
        cycle.setRotation(GetDlgItemInt(page_, ID_EDT_MSGINTERVAL, nullptr, FALSE));
        break;
    case ID_BTN_FROMZERO:
        cycle.clock().startFromZero();
        break;
    case ID_CMB_PLAYER:
        if (code == CBN_SELCHANGE)
            host_.selectPlayer(static_cast<int>(SendMessageA(control, CB_GETCURSEL, 0, 0)));
        break;
    case ID_CHK_AUTODETECT:
        if (code == BN_CLICKED)
            host_.setAutoDetect(ticked(ID_CHK_AUTODETECT));
        break;
    }
}
