#include "messengers/msn_target.h"

#include "messengers/messenger_send_win.h"
#include "messengers/msn_payload.h"
#include "base/unicode_text.h"
#include "base/wide_text_win.h"

#include <cstdint>
#include <string>

namespace {

// False when the messenger did not take the text in time.
bool sendNowPlaying(HWND window, const std::u16string &payload) {
    COPYDATASTRUCT data;
    data.dwData = msn::kNowPlayingCode;
    data.cbData = static_cast<DWORD>((payload.size() + 1) * sizeof(char16_t));
    data.lpData = const_cast<char16_t *>(payload.c_str());
    // The messenger's answer means nothing to us.
    return sendToMessenger(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

} // namespace

CMsnTarget::~CMsnTarget() {
    if (messengerWindow_)
        sendNowPlaying(messengerWindow_, buildNowPlayingClear());
}

unsigned char CMsnTarget::setStatus(const char *text, int type) {
    return setUnicodeStatus(text, utf16FromAnsi(text), type);
}

unsigned char CMsnTarget::setUnicodeStatus(const char *, std::u16string_view wide, int) {
    HWND window = FindWindowA(msn::kUiManagerClass, nullptr);
    if (window != messengerWindow_)
        gate_.forget(); // a messenger started since has no text of ours yet
    messengerWindow_ = window;
    if (!messengerWindow_)
        return target_result::kAbsent;
    const MsnIcon icon = chosenIcon_ ? chosenIcon_() : MsnIcon{};
    // The icon's selection, as 8 bits, stands where other messengers compare the type.
    const auto category = static_cast<unsigned char>(icon.selection);
    const std::string key = utf8FromUtf16(wide, SIZE_MAX);
    if (!gate_.lets(key, category))
        return target_result::kNothingSent;
    // A text the messenger did not take in time is sent again by the next cycle.
    if (!sendNowPlaying(messengerWindow_, buildNowPlaying(msnCategory(icon.selection, icon.text), true, wide))) {
        gate_.forget();
        return target_result::kAbsent;
    }
    gate_.sent(key, category);
    return target_result::kSent;
}

void CMsnTarget::goAvailable() {
    sendCommand(msn::kCmdAvailable);
    gate_.forget();
}

bool CMsnTarget::reachable() const {
    return FindWindowA(msn::kUiManagerClass, nullptr) != nullptr;
}

void CMsnTarget::setPresence(int i) {
    if (const unsigned id = msnPresenceCommand(i))
        sendCommand(id);
}

void CMsnTarget::sendCommand(unsigned id) {
    if (HWND window = FindWindowA(msn::kPresenceClass, nullptr))
        sendToMessenger(window, WM_COMMAND, id, 0);
}
