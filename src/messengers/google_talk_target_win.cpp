#include "messengers/google_talk_target.h"

#include "messengers/google_talk_interface.h"
#include "messengers/messenger_send_win.h"

namespace {

// Google Talk's thread may be hung: a move or show is queued to it, never waited for.
void moveWithoutWaiting(HWND window, int x, int y, unsigned flags) {
    SetWindowPos(window, nullptr, x, y, 0, 0, flags | SWP_ASYNCWINDOWPOS);
}

HWND child(HWND parent, const char *cls) {
    // A null parent would make FindWindowEx search the top-level windows.
    return parent ? FindWindowExA(parent, nullptr, cls, nullptr) : nullptr;
}

// The status view of the stand-alone client, or else of the one docked in the sidebar.
HWND findStatusView(HWND main) {
    if (main)
        return child(child(main, gtalk::kMainViewClass), gtalk::kStatusViewClass);
    HWND docked = child(child(child(FindWindowA(gtalk::kSidebarClass, nullptr), gtalk::kPluginHostClass),
                              gtalk::kDockHostClass),
                        gtalk::kMainWindowClass);
    return child(child(docked, gtalk::kMainViewClass), gtalk::kStatusViewClass);
}

} // namespace

CGoogleTalkTarget::~CGoogleTalkTarget() {
    setStatus("Available", 0);
}

unsigned char CGoogleTalkTarget::setStatus(const char *text, int type) {
    const auto t = static_cast<unsigned char>(type);
    HWND main = FindWindowA(gtalk::kMainWindowClass, nullptr);
    HWND view = findStatusView(main);
    if (view != statusView_)
        gate_.forget(); // a Google Talk started since has no text of ours yet
    if (!gate_.lets(text, t))
        return target_result::kNothingSent;
    HWND editor = child(view, gtalk::kEditorClass);
    // Without its editor (a client still starting) the text would go nowhere:
    // nothing is sent, and the next cycle tries again.
    if (!editor)
        return target_result::kAbsent;

    // The window is touched only once the click was taken in time.
    if (!sendToMessenger(view, WM_LBUTTONDOWN, MK_LBUTTON, gtalk::kClickAt))
        return target_result::kAbsent;
    // Only the very first find shows the client; one started again later stays where the user keeps it.
    const bool showing = !statusView_ && main;
    if (showing)
        moveWithoutWaiting(main, 0, 0, gtalk::kShowInPlace);
    statusView_ = view;

    // A show just queued has not happened yet, but counts.
    const bool visible = main && (showing || IsWindowVisible(main));
    if (HWND foreground = GetForegroundWindow())
        SetForegroundWindow(foreground);
    RECT rect;
    if (main && !visible && GetWindowRect(main, &rect)) {
        // Shown off screen and hidden back where it was at once: the user sees no flash.
        moveWithoutWaiting(main, gtalk::kOffScreen, gtalk::kOffScreen, gtalk::kShowOffScreen);
        moveWithoutWaiting(main, rect.left, rect.top, gtalk::kHideBack);
    }

    // A text the editor did not take in time is not committed: the next cycle sends it again.
    if (!sendToMessenger(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)))
        return target_result::kAbsent;
    sendToMessenger(view, WM_COMMAND, gtalk::kCommitEditor, 0);
    gate_.sent(text, t);
    return target_result::kSent;
}

bool CGoogleTalkTarget::reachable() const {
    return FindWindowA(gtalk::kMainWindowClass, nullptr) || FindWindowA(gtalk::kSidebarClass, nullptr);
}
