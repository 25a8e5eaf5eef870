#include "app/daroder.h"
#include "players/player_selection.h"
#include "status/player_source.h"
#include "status/clock.h"
#include "status/macros.h"
#include "ui/control_ids.h"

namespace {
constexpr int kDatePictureMax = 24;
}

void DAROder::buildMacroValues(CMacroValues &values) {
    HWND status = pages_[kStatusPage];
    HWND options = pages_[kOptionsPage];

    HWND lines = GetDlgItem(status, ID_CMB_MSGLINES);
    const LRESULT selected = SendMessageA(lines, CB_GETCURSEL, 0, 0);
    const LRESULT length = selected == CB_ERR ? CB_ERR : SendMessageA(lines, CB_GETLBTEXTLEN, selected, 0);
    if (length != CB_ERR && length >= 0) {
        std::string line(static_cast<size_t>(length) + 1, '\0');
        LRESULT n = SendMessageA(lines, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(&line[0]));
        line.resize(n > 0 ? static_cast<size_t>(n) : 0);
        values.setMessageLine(line);
    } else {
        values.setMessageLine("");
    }

    char picture[kDatePictureMax + 1] = "";
    GetDlgItemTextA(options, ID_EDT_FORMATDATA, picture, sizeof picture);
    char date[MACRO_DATE_MAX + 1] = "";
    if (GetDateFormatA(LOCALE_USER_DEFAULT, 0, nullptr, picture, date, sizeof date) == 0)
        date[0] = '\0';
    values.setDate(date);

    SYSTEMTIME now;
    GetLocalTime(&now);
    BOOL isNumber = FALSE;
    UINT step = GetDlgItemInt(options, ID_EDT_MODULOSECONDS, &isNumber, FALSE);
    values.setTimes(now.wHour, now.wMinute, now.wSecond, count_, secondsStep(step, isNumber != FALSE));

    if (CPlayerReader *reader = players_->reader()) {
        CReaderFieldSource source(*reader);
        values.setPlayer(&source);
    } else {
        values.setPlayer(nullptr);
    }
}

void DAROder::withMacroValues(const std::function<void(CMacroValues &)> &use) {
    const CPlayerSelection::Reading reading(*players_); // however this use ends
    CMacroValues values;
    buildMacroValues(values);
    use(values);
}

std::string DAROder::expandMacros(const std::string &tmpl) {
    std::string expanded;
    withMacroValues([&](CMacroValues &values) { expanded = ::expandMacros(tmpl, values); });
    return expanded;
}
