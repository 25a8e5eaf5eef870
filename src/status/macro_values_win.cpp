#include "status/status_cycle.h"

#include "base/wide_text_win.h"
#include "status/clock.h"
#include "status/macros.h"
#include "status/player_source.h"
#include "status/status_host.h"

namespace {
constexpr int kDatePictureMax = 24;
}

void CStatusCycle::buildMacroValues(CMacroValues &values, CPlayerReader *reader) {
    const bool lineChosen = messageLine_ >= 0 && static_cast<size_t>(messageLine_) < messageLines_.size();
    values.setMessageLine(lineChosen ? messageLines_[static_cast<size_t>(messageLine_)] : std::string());

    std::string picture = host_.datePicture();
    if (picture.size() > kDatePictureMax)
        picture.resize(kDatePictureMax);
    char date[MACRO_DATE_MAX + 1] = "";
    if (GetDateFormatA(LOCALE_USER_DEFAULT, 0, nullptr, picture.c_str(), date, sizeof date) == 0)
        date[0] = '\0';
    values.setDate(date);

    SYSTEMTIME now;
    GetLocalTime(&now);
    const SecondsStepText step = host_.moduloSeconds();
    values.setTimes(now.wHour, now.wMinute, now.wSecond, clock_.count(), secondsStep(step.value, step.isNumber));

    if (reader) {
        CReaderFieldSource source(*reader);
        values.setPlayer(&source);
    } else {
        values.setPlayer(nullptr);
    }
}

void CStatusCycle::withMacroValues(const std::function<void(CMacroValues &)> &use) {
    host_.readPlayer([&](CPlayerReader *reader) {
        CMacroValues values;
        buildMacroValues(values, reader);
        use(values);
    });
}

ExpandedStatus CStatusCycle::expandStatus(const std::string &tmpl) {
    ExpandedStatus expanded;
    withMacroValues([&](CMacroValues &values) { expanded = ::expandStatus(tmpl, values, utf16FromAnsi); });
    return expanded;
}

std::string CStatusCycle::expandMacros(const std::string &tmpl) {
    std::string expanded;
    withMacroValues([&](CMacroValues &values) { expanded = ::expandMacros(tmpl, values); });
    return expanded;
}
