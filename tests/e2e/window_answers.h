#pragma once
// Whether the program's window thread handles a sent message and a posted
// one (as input, timers and commands come), each within kAnswerMs: what a
// program that hangs on another must keep doing.
#include "e2e/driver.h"

#include <gtest/gtest.h>

namespace e2e {

inline constexpr DWORD kAnswerMs = 1000;

inline ::testing::AssertionResult answers(const QuorvelApp &app) {
    constexpr int kLogPage = 3, kLogEdit = 2;
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(app.mainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, kAnswerMs, &result))
        return ::testing::AssertionFailure() << "a sent message was not answered within " << kAnswerMs << " ms";
    // The posted one changes the log edit's limit, which sent messages read back and restore.
    HWND edit = app.control(kLogPage, kLogEdit);
    DWORD_PTR limit = 0;
    if (!edit || !SendMessageTimeoutA(edit, EM_GETLIMITTEXT, 0, 0, SMTO_NORMAL, kAnswerMs, &limit))
        return ::testing::AssertionFailure() << "no log edit to ask";
    const DWORD start = GetTickCount();
    PostMessageA(edit, EM_SETLIMITTEXT, limit + 1, 0);
    bool handled = false;
    DWORD waited = 0;
    for (; !handled && waited <= kAnswerMs; waited = GetTickCount() - start) {
        if (!SendMessageTimeoutA(edit, EM_GETLIMITTEXT, 0, 0, SMTO_NORMAL, kAnswerMs, &result))
            break;
        handled = result == limit + 1;
        if (!handled)
            Sleep(10);
    }
    if (!handled)
        waitFor([&] { return SendMessageTimeoutA(edit, EM_GETLIMITTEXT, 0, 0, SMTO_NORMAL, kAnswerMs, &result) &&
                             result == limit + 1; });
    SendMessageTimeoutA(edit, EM_SETLIMITTEXT, limit, 0, SMTO_NORMAL, kAnswerMs, &result);
    if (!handled)
        return ::testing::AssertionFailure() << "a posted message was not handled within " << kAnswerMs << " ms";
    return ::testing::AssertionSuccess() << waited << " ms";
}

} // namespace e2e
