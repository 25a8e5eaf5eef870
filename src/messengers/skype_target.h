#pragma once
// Publishes the status as the Skype mood text through Skype's window-message
// control interface: a discover broadcast, Skype's attach answer naming its
// window, then text commands sent to that window.
#include <windows.h>

#include "messengers/messenger_target.h"
#include "messengers/skype_protocol.h"

#include <functional>
#include <optional>
#include <string>

class CSkypeTarget {
public:
    // What the owner provides: the activity log, and whether the status page's
    // "available" mode is chosen (then the mood text is left alone at exit).
    struct Hooks {
        std::function<void(const char *line)> log;
        std::function<bool()> availableModeSelected;
    };

    // mainWindow: where Skype sends its attach messages; its Skype check box
    // is clicked when Skype refuses. Broadcasts the discover message.
    explicit CSkypeTarget(HWND mainWindow, Hooks hooks = {});
    CSkypeTarget(const CSkypeTarget &) = delete;
    CSkypeTarget &operator=(const CSkypeTarget &) = delete;
    // Clears the mood text unless the available mode is chosen.
    virtual ~CSkypeTarget();

    // The message number the main window hands to onApiAttach.
    UINT attachMessage() const { return attachMessage_; }
    // One attach message: lParam as the code, wParam as Skype's window; the
    // main window returns the result. After a refusal the target may no
    // longer exist when this returns.
    LRESULT onApiAttach(LPARAM code, WPARAM window);

    // text: single-byte, NUL-terminated; type: status type 0 to 5. Results in target_result.
    unsigned char setStatus(const char *text, int type);
    // Whether more than two sends are recent; unless peeking, one is counted off.
    bool floodTick(bool peek) { return flood_.tick(peek); }
    // The next setStatus sends even an unchanged text.
    void forgetLastText() { lastText_.reset(); }
    // Skype's window while attached, else null.
    HWND skypeWindow() const { return skypeWindow_; }

private:
    void discover();
    bool believe(HWND window, SkypeAttach state);
    void sendCommand(const std::string &command);
    void log(const char *line) const;

    FloodCounter flood_;
    unsigned char lastType_ = 0;
    HWND skypeWindow_ = nullptr;
    UINT attachMessage_ = 0;
    UINT discoverMessage_ = 0;
    std::optional<std::string> lastText_;
    HWND mainWindow_;
    Hooks hooks_;
    // The window that answered our discover; attach messages from others are not believed.
    HWND answerWindow_ = nullptr;
    bool awaitingAnswer_ = false;
};
