#include "status/clock.h"

#include <gtest/gtest.h>

#include <string>

TEST(FileTimeFromLocal, CalendarAndValidity) {
    struct Case {
        LocalDateTime t;
        bool valid;
        uint64_t want;
    } cases[] = {
        {{1601, 1, 1, 0, 0, 0, 0}, true, 0},
        {{1601, 1, 1, 0, 0, 1, 5}, true, 10050000},
        {{1970, 1, 1, 0, 0, 0, 0}, true, 116444736000000000ull},
        {{2000, 3, 1, 0, 0, 0, 0}, true, 125963424000000000ull},
        {{2000, 2, 29, 23, 59, 59, 999}, true, 125963423999990000ull},
        {{30827, 12, 31, 23, 59, 59, 999}, true, 9223149887999990000ull},
        {{1900, 2, 29, 0, 0, 0, 0}, false, 0}, // no leap day in 1900
        {{2023, 2, 29, 0, 0, 0, 0}, false, 0},
        {{2024, 13, 1, 0, 0, 0, 0}, false, 0},
        {{2024, 0, 1, 0, 0, 0, 0}, false, 0},
        {{2024, 4, 31, 0, 0, 0, 0}, false, 0},
        {{2024, 5, 0, 0, 0, 0, 0}, false, 0},
        {{2024, 5, 1, 24, 0, 0, 0}, false, 0},
        {{2024, 5, 1, 0, 60, 0, 0}, false, 0},
        {{2024, 5, 1, 0, 0, 60, 0}, false, 0},
        {{2024, 5, 1, 0, 0, 0, 1000}, false, 0},
        {{24, 5, 1, 0, 0, 0, 0}, false, 0}, // two-digit year
        {{1600, 12, 31, 0, 0, 0, 0}, false, 0},
        {{30828, 1, 1, 0, 0, 0, 0}, false, 0},
    };
    for (const auto &c : cases) {
        uint64_t got = 42;
        const std::string date = std::to_string(c.t.year) + "-" + std::to_string(c.t.month) + "-" +
                                 std::to_string(c.t.day);
        EXPECT_EQ(fileTimeFromLocal(c.t, got), c.valid) << date;
        EXPECT_EQ(got, c.valid ? c.want : 42u) << date; // untouched when invalid
    }
}

TEST(TargetCount, DistanceToTheTargetDate) {
    const LocalDateTime now{2024, 5, 10, 14, 7, 38, 250};
    struct Case {
        TargetDate target;
        uint32_t want;
    } cases[] = {
        {{2024, 5, 10, 14, 17}, 562},  // 10 minutes ahead: 9:22 left, %rM% shows 09
        {{2024, 5, 10, 13, 7}, 3638},  // one hour ago, plus the seconds of this minute
        {{2024, 5, 10, 14, 7}, 38},
        {{2024, 5, 11, 0, 0}, 35542},  // past midnight
        {{2025, 1, 1, 0, 0}, 20339542},
        {{2024, 2, 29, 14, 7}, 6134438}, // back over the leap day: 71 days
        {{2024, 13, 10, 14, 17}, 0},   // month 13: no valid date
        {{24, 5, 10, 14, 17}, 0},      // two-digit year
        {{0, 0, 0, 0, 0}, 0},          // empty fields
        {{2024, 5, 10, 24, 0}, 0},
        {{1601, 1, 1, 0, 0}, 474921770u}, // far away: kept in 32 bits
    };
    for (const auto &c : cases)
        EXPECT_EQ(targetCount(now, c.target), c.want)
            << c.target.year << "-" << c.target.month << "-" << c.target.day << " "
            << c.target.hour << ":" << c.target.minute;
}

TEST(DurationCount, FieldsToSeconds) {
    EXPECT_EQ(durationCount(0, 1, 30), 5400u);
    EXPECT_EQ(durationCount(2, 0, 0), 172800u);
    EXPECT_EQ(durationCount(0, 0, 0), 1u); // a countdown from nothing ends at the next step
    EXPECT_EQ(durationCount(0, 25, 61), 93660u); // fields are not limited to their unit
    const ClockFields f = clockFields(durationCount(0, 1, 30), 1);
    EXPECT_EQ(f.hours, 1);
    EXPECT_EQ(f.minutes, 30);
}

TEST(ClockStep, DownUpAndStandingStill) {
    struct Case {
        uint32_t count;
        bool countUp;
        uint8_t mode;
        uint32_t want;
        bool resync;
    } cases[] = {
        {0, false, CLOCK_MODE_TARGET, 0, false},
        {0, true, CLOCK_MODE_DURATION, 0, false},
        {5, false, CLOCK_MODE_DURATION, 4, false},
        {5, true, CLOCK_MODE_DURATION, 6, false},
        {257, false, CLOCK_MODE_TARGET, 256, true},
        {255, true, CLOCK_MODE_TARGET, 256, true},
        {511, true, CLOCK_MODE_TARGET, 512, true},
        {257, false, CLOCK_MODE_DURATION, 256, false},
        {255, true, CLOCK_MODE_NONE, 256, false},
        {1, false, CLOCK_MODE_TARGET, 0, false}, // a finished countdown stays finished
        {1, true, CLOCK_MODE_NONE, 2, false},     // "Start from 0" counting up
        {1, false, CLOCK_MODE_NONE, 0, false},
    };
    for (const auto &c : cases) {
        const ClockTick t = clockStep(c.count, c.countUp, c.mode);
        EXPECT_EQ(t.count, c.want) << c.count;
        EXPECT_EQ(t.resync, c.resync) << c.count;
    }
}

TEST(ClockStep, TenMinuteCountdownReachesZeroAndStays) {
    const LocalDateTime now{2024, 5, 10, 14, 7, 0, 0};
    uint32_t count = targetCount(now, {2024, 5, 10, 14, 17});
    ASSERT_EQ(count, 600u);
    int resyncs = 0;
    for (int second = 0; second < 700; ++second) {
        const ClockTick t = clockStep(count, false, CLOCK_MODE_TARGET);
        count = t.count;
        resyncs += t.resync;
    }
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(resyncs, 2); // at 512 and 256
}

TEST(SecondsStep, ZeroOrNoNumberMeans25) {
    EXPECT_EQ(secondsStep(0, true), 25u);
    EXPECT_EQ(secondsStep(7, false), 25u);
    EXPECT_EQ(secondsStep(7, true), 7u);
    EXPECT_EQ(roundDownToStep(38, 25), 25u);
    EXPECT_EQ(roundDownToStep(59, 60), 0u);
    EXPECT_EQ(roundDownToStep(50, 25), 50u);
}

TEST(ClockFields, SplitsTheCount) {
    const ClockFields f = clockFields(93784, 1); // 1 d 2 h 3 min 4 s
    EXPECT_EQ(f.days, 1);
    EXPECT_EQ(f.hours, 2);
    EXPECT_EQ(f.minutes, 3);
    EXPECT_EQ(f.seconds, 4);
    EXPECT_EQ(clockFields(93784 + 26, 25).seconds, 25);
    EXPECT_EQ(clockFields(0xFFFFFFFF, 1).days, 49710);
}
