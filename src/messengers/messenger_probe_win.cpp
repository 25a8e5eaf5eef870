#include "messengers/messenger_probe_win.h"

#include "messengers/google_talk_interface.h"
#include "messengers/msn_payload.h"
#include "messengers/yahoo_interface.h"

#include <windows.h>

bool yahooMessengerRunning() { return FindWindowA(ym::kMainWindowClass, nullptr) != nullptr; }

bool googleTalkRunning() {
    return FindWindowA(gtalk::kMainWindowClass, nullptr) || FindWindowA(gtalk::kSidebarClass, nullptr);
}

bool msnMessengerRunning() { return FindWindowA(msn::kUiManagerClass, nullptr) != nullptr; }
