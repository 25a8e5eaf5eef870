#include "messengers/msn_target.h"

#include "messengers/messenger_send_win.h"
#include "messengers/msn_payload.h"
#include "base/wide_text_win.h"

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

std::u16string windowText(HWND window) {
    // Room for more than a category, so that the cut sees the whole character at its limit.
    wchar_t buf[64];
    const int n = GetWindowTextW(window, buf, 64);
    return std::u16string(buf, buf + (n > 0 ? n : 0));
}

} // namespace

CMsnTarget::~CMsnTarget() {
    if (messengerWindow_)
        sendNowPlaying(messengerWindow_, buildNowPlayingClear());
}

unsigned char CMsnTarget::setStatus(const char *text, int) {
    HWND window = FindWindowA(msn::kUiManagerClass, nullptr);
    if (window != messengerWindow_)
        lastText_.reset(); // a messenger started since has no text of ours yet
    messengerWindow_ = window;
    if (!messengerWindow_)
        return target_result::kAbsent;
    const int selection = iconCombo_ ? static_cast<int>(SendMessageA(iconCombo_, CB_GETCURSEL, 0, 0)) : CB_ERR;
    const std::u16string comboText = selection > 0 ? windowText(iconCombo_) : std::u16string();
    const auto category = static_cast<unsigned char>(selection);
    if (category == lastCategory_ && lastText_ && *lastText_ == text)
        return target_result::kNothingSent;
    // A text the messenger did not take in time is sent again by the next cycle.
    if (!sendNowPlaying(messengerWindow_,
                        buildNowPlaying(msnCategory(selection, comboText), true, utf16FromAnsi(text)))) {
        lastText_.reset();
        return target_result::kAbsent;
    }
    lastCategory_ = category;
    flood_.add();
    lastText_ = text;
    return target_result::kSent;
}

void CMsnTarget::setPresence(int i) {
    if (const unsigned id = msnPresenceCommand(i))
        sendCommand(id);
}

void CMsnTarget::sendCommand(unsigned id) {
    if (HWND window = FindWindowA(msn::kPresenceClass, nullptr))
        sendToMessenger(window, WM_COMMAND, id, 0);
}
