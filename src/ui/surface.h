#pragma once
// Where a message reaches a shared handler from: a page (its index into the
// page array) or the main window.
enum Surface : int {
    kStatusPage = 0,
    kRobotPage = 1,
    kOptionsPage = 2,
    kLogPage = 3,
    kMainWindow = 100,
};
constexpr int kPageCount = 4;
