#include "messengers/messenger_send_win.h"

bool sendToMessenger(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT *answer) {
    DWORD_PTR result = 0;
    const bool ok = SendMessageTimeoutA(window, msg, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                                        kMessengerTimeoutMs, &result) != 0;
    if (ok && answer)
        *answer = static_cast<LRESULT>(result);
    return ok;
}

void broadcastToMessengers(UINT msg, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(HWND_BROADCAST, msg, wParam, lParam, SMTO_BLOCK | SMTO_ABORTIFHUNG, kMessengerTimeoutMs,
                        &ignored);
}
