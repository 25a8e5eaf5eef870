// The clock's calendar arithmetic against the platform's own conversion.
#include <windows.h>

#include "status/clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void expectSameAsPlatform(const LocalDateTime &t) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(t.year);
    st.wMonth = static_cast<WORD>(t.month);
    st.wDay = static_cast<WORD>(t.day);
    st.wHour = static_cast<WORD>(t.hour);
    st.wMinute = static_cast<WORD>(t.minute);
    st.wSecond = static_cast<WORD>(t.second);
    st.wMilliseconds = static_cast<WORD>(t.milliseconds);
    FILETIME ft{};
    const bool platformOk = SystemTimeToFileTime(&st, &ft) != FALSE;
    uint64_t mine = 0;
    const bool ok = fileTimeFromLocal(t, mine);
    const uint64_t platform = static_cast<uint64_t>(ft.dwHighDateTime) << 32 | ft.dwLowDateTime;
    // Wine also takes 29 February of a common year, and years past 30827;
    // Windows refuses both, as fileTimeFromLocal does.
    const bool wineOnly = (t.month == 2 && t.day == 29) || t.year > 30827;
    if (!wineOnly) {
        EXPECT_EQ(ok, platformOk) << t.year << "-" << t.month << "-" << t.day << " " << t.hour
                                  << ":" << t.minute << ":" << t.second << "." << t.milliseconds;
    }
    if (ok && platformOk) {
        EXPECT_EQ(mine, platform) << t.year << "-" << t.month << "-" << t.day;
    }
}

} // namespace

TEST(ClockCalendar, EveryDayAroundCenturiesAgreesWithSystemTimeToFileTime) {
    for (unsigned year : {1601u, 1699u, 1700u, 1899u, 1900u, 1999u, 2000u, 2023u, 2024u, 2100u,
                          9999u, 30827u})
        for (unsigned month = 0; month <= 13; ++month)
            for (unsigned day = 0; day <= 32; ++day)
                expectSameAsPlatform({year, month, day, 12, 30, 15, 500});
}

TEST(ClockCalendar, BoundsAgreeWithSystemTimeToFileTime) {
    const std::vector<LocalDateTime> cases = {
        {1600, 12, 31, 23, 59, 59, 999}, {1601, 1, 1, 0, 0, 0, 0},
        {30827, 12, 31, 23, 59, 59, 999}, {30828, 1, 1, 0, 0, 0, 0},
        {24, 5, 10, 14, 7, 0, 0},         {2024, 5, 10, 24, 0, 0, 0},
        {2024, 5, 10, 23, 60, 0, 0},      {2024, 5, 10, 23, 59, 60, 0},
        {2024, 5, 10, 23, 59, 59, 1000},
    };
    for (const auto &t : cases)
        expectSameAsPlatform(t);
}
