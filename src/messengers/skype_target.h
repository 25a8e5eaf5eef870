#pragma once
// Publishes the status as the Skype mood text through Skype's window-message
// control interface: a discover broadcast, Skype's attach answer naming its
// window, then text commands sent to that window.
#include <windows.h>

#include "messengers/messenger_target.h"
#include "messengers/skype_protocol.h"

#include <functional>
#include <string>

class CSkypeTarget : public CMessengerTarget {
public:
    // What the owner provides: the activity log, whether the status page's
    // "available" mode is chosen (then the mood text is left alone at exit),
    // and what to do when Skype refuses us. The refusal is told from inside
    // onApiAttach: the owner must not destroy the target before that returns.
    struct Hooks {
        std::function<void(const char *line)> log;
        std::function<bool()> availableModeSelected;
        std::function<void()> refused;
    };

    // After three quick sends, one per flood tick.
    static constexpr bool kFloodLimited = true;

    // mainWindow: where Skype sends its attach messages. Broadcasts the discover message.
    explicit CSkypeTarget(HWND mainWindow, Hooks hooks = {});
    // Clears the mood text unless the available mode is chosen.
    ~CSkypeTarget() override;

    // The message number the main window hands to onApiAttach.
    UINT attachMessage() const { return attachMessage_; }
    // One attach message: lParam as the code, wParam as Skype's window; the
    // main window returns the result.
    LRESULT onApiAttach(LPARAM code, WPARAM window);

    unsigned char setStatus(const char *text, int type) override;
    // The mood text is UTF-8 of wide, and its changes count.
    unsigned char setUnicodeStatus(const char *text, std::u16string_view wide, int type) override;
    bool reachable() const override { return skypeWindow_ != nullptr; }
    bool takesMessage(unsigned msg) const override { return msg == attachMessage_; }
    std::intptr_t onMessage(unsigned, std::uintptr_t wParam, std::intptr_t lParam) override {
        return onApiAttach(lParam, wParam);
    }
    // Skype's window while attached, else null.
    HWND skypeWindow() const { return skypeWindow_; }

private:
    void discover();
    // A discover asked for from outside: made now, or once the spacing since the last one is over.
    void rediscover();
    static void CALLBACK onRediscoverDue(HWND window, UINT, UINT_PTR timer, DWORD);
    bool believe(HWND window, SkypeAttach state);
    void sendCommand(const std::string &command);
    void log(const char *line) const;

    HWND skypeWindow_ = nullptr;
    UINT attachMessage_ = 0;
    UINT discoverMessage_ = 0;
    HWND mainWindow_;
    Hooks hooks_;
    // The window that answered our discover; attach messages from others are not believed.
    HWND answerWindow_ = nullptr;
    bool awaitingAnswer_ = false;
    // A send failed since Skype last attached (at lostAt_): statuses discover
    // it again, spaced out, for a while.
    bool lost_ = false;
    DWORD lostAt_ = 0;
    HWND lostWindow_ = nullptr; // the Skype that failed: discovers do not wait for it
    DWORD lastDiscover_ = 0;
    bool rediscoverDue_ = false; // its timer runs
};
