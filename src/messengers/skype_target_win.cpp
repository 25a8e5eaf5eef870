#include "messengers/skype_target.h"

#include "messengers/messenger_send_win.h"
#include "messengers/skype_protocol.h"
#include "base/unicode_text.h"
#include "base/wide_text_win.h"

#include <cstdint>
#include <utility>

namespace {

// Any program can announce Skype's interface: what that sets off is spaced out.
constexpr DWORD kRediscoverSpacingMs = 3000;
// A Skype that stopped answering may have been busy for a while: it is asked
// again every few seconds, for a minute, unless it attaches first.
constexpr DWORD kLostRetryMs = 5000;
constexpr DWORD kLostRetryForMs = 60000;

// Skype's window is a top-level window of another program: only those get the discover.
bool couldBeSkype(HWND window) {
    if (!window || !IsWindow(window) || GetAncestor(window, GA_PARENT) != GetDesktopWindow())
        return false;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process != GetCurrentProcessId();
}

} // namespace

CSkypeTarget::CSkypeTarget(HWND mainWindow, Hooks hooks)
    : CMessengerTarget(kFloodLimited), mainWindow_(mainWindow), hooks_(std::move(hooks)) {
    attachMessage_ = RegisterWindowMessageA(skype::kAttachMessage);
    discoverMessage_ = RegisterWindowMessageA(skype::kDiscoverMessage);
    discover();
}

CSkypeTarget::~CSkypeTarget() {
    if (rediscoverDue_)
        KillTimer(mainWindow_, reinterpret_cast<UINT_PTR>(this));
    lost_ = false; // going away: no new discover
    if (!(hooks_.availableModeSelected && hooks_.availableModeSelected()))
        setStatus("", 0);
}

void CSkypeTarget::discover() {
    awaitingAnswer_ = true;
    lastDiscover_ = GetTickCount();
    broadcastToMessengers(discoverMessage_, reinterpret_cast<WPARAM>(mainWindow_), 0, lost_ ? lostWindow_ : nullptr);
}

void CSkypeTarget::rediscover() {
    if (rediscoverDue_)
        return;
    const DWORD since = GetTickCount() - lastDiscover_;
    if (since >= kRediscoverSpacingMs || !mainWindow_) {
        discover();
        return;
    }
    // The timer's id is the target, which kills it before it goes.
    rediscoverDue_ = SetTimer(mainWindow_, reinterpret_cast<UINT_PTR>(this), kRediscoverSpacingMs - since,
                              onRediscoverDue) != 0;
}

void CALLBACK CSkypeTarget::onRediscoverDue(HWND window, UINT, UINT_PTR timer, DWORD) {
    KillTimer(window, timer);
    auto *target = reinterpret_cast<CSkypeTarget *>(timer);
    target->rediscoverDue_ = false;
    try {
        target->discover();
    } catch (...) {
        // nothing may unwind through user32; the next announcement asks again
    }
}

bool CSkypeTarget::believe(HWND window, SkypeAttach state) {
    if (!couldBeSkype(window))
        return false;
    if (answerWindow_ && IsWindow(answerWindow_))
        return window == answerWindow_;
    // A Skype started anew announces itself to every window; all that earns is a new discover.
    if (state == SkypeAttach::Available)
        return true;
    if (!awaitingAnswer_)
        return false;
    answerWindow_ = window;
    awaitingAnswer_ = false;
    return true;
}

LRESULT CSkypeTarget::onApiAttach(LPARAM code, WPARAM window) {
    HWND skype = reinterpret_cast<HWND>(window);
    const SkypeAttach state = skypeAttachState(code);
    if (!believe(skype, state))
        return 1;

    log(skype::kAttachLogHead);
    if (const char *line = skypeAttachLogLine(state))
        log(line);
    switch (state) {
    case SkypeAttach::Attached:
        skypeWindow_ = skype;
        lost_ = false;
        break;
    case SkypeAttach::Refused:
        if (hooks_.refused)
            hooks_.refused();
        break;
    case SkypeAttach::Available:
        rediscover();
        break;
    default:
        break;
    }
    return 1;
}

unsigned char CSkypeTarget::setStatus(const char *text, int type) {
    return setUnicodeStatus(text, utf16FromAnsi(text), type);
}

unsigned char CSkypeTarget::setUnicodeStatus(const char *, std::u16string_view wide, int type) {
    const auto t = static_cast<unsigned char>(type);
    if (!skypeWindow_) {
        gate_.forget();
        // A Skype that failed a send may well be there still: asked again,
        // it attaches anew without waiting to announce itself.
        if (lost_) {
            const DWORD now = GetTickCount();
            if (now - lostAt_ >= kLostRetryForMs)
                lost_ = false;
            else if (now - lastDiscover_ >= kLostRetryMs)
                discover();
        }
        return target_result::kAbsent;
    }
    const std::string key = utf8FromUtf16(wide, SIZE_MAX);
    if (!gate_.lets(key, t))
        return target_result::kNothingSent;
    sendCommand(buildMoodCommand(wide));
    gate_.sent(key, t);
    if (lost_)
        gate_.forget(); // the Skype that attaches next gets this text too
    return target_result::kSent;
}

void CSkypeTarget::sendCommand(const std::string &command) {
    COPYDATASTRUCT data;
    data.dwData = 0;
    data.cbData = static_cast<DWORD>(command.size() + 1);
    data.lpData = const_cast<char *>(command.c_str());
    LRESULT answer = 0;
    if (!sendToMessenger(skypeWindow_, WM_COPYDATA, reinterpret_cast<WPARAM>(mainWindow_),
                         reinterpret_cast<LPARAM>(&data), &answer) ||
        answer == 0) {
        lostWindow_ = skypeWindow_;
        skypeWindow_ = nullptr;
        lost_ = true;
        lostAt_ = GetTickCount();
        lastDiscover_ = lostAt_ - kLostRetryMs; // the next status asks at once
        log(skype::kDisconnectedLog);
    }
}

void CSkypeTarget::log(const char *line) const {
    if (hooks_.log)
        hooks_.log(line);
}
