#include "messengers/messenger_send_win.h"

#include <vector>

namespace {

BOOL CALLBACK collectOthers(HWND window, LPARAM windows) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId())
        reinterpret_cast<std::vector<HWND> *>(windows)->push_back(window);
    return TRUE;
}

} // namespace

bool sendToMessenger(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT *answer) {
    DWORD_PTR result = 0;
    const bool ok = SendMessageTimeoutA(window, msg, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                                        kMessengerTimeoutMs, &result) != 0;
    if (ok && answer)
        *answer = static_cast<LRESULT>(result);
    return ok;
}

void broadcastToMessengers(UINT msg, WPARAM wParam, LPARAM lParam, HWND unanswered) {
    std::vector<HWND> windows;
    EnumWindows(collectOthers, reinterpret_cast<LPARAM>(&windows));
    // Every window of the thread that did not answer waits with it.
    const DWORD silentThread = unanswered ? GetWindowThreadProcessId(unanswered, nullptr) : 0;
    const DWORD start = GetTickCount();
    for (HWND window : windows) {
        const DWORD spent = GetTickCount() - start;
        const bool silent = silentThread && GetWindowThreadProcessId(window, nullptr) == silentThread;
        if (spent < kBroadcastBudgetMs && !silent) {
            DWORD_PTR ignored = 0;
            SendMessageTimeoutA(window, msg, wParam, lParam, SMTO_BLOCK | SMTO_ABORTIFHUNG, kBroadcastBudgetMs - spent,
                                &ignored);
        } else {
            // Queued without waiting: such an answer comes once this thread reads its messages again.
            SendNotifyMessageA(window, msg, wParam, lParam);
        }
    }
}
