// The once-a-second pass over Yahoo! Messenger's conversation windows.
#include "robot/robot_controller.h"

#include "base/activity_log.h"
#include "base/top_windows_win.h"
#include "robot/conversation_window_win.h"
#include "robot/robot.h"

void CRobotController::watchConversations() {
    if (!robot_)
        return;
    CRobot &robot = *robot_;
    std::string title;
    CTopWindows own(desktopWindowSource());
    CTopWindows &windows = hooks_.windows ? *hooks_.windows : own;
    // Listed before any is answered: a window may be closed below.
    for (WindowId id : windows.ofClass(conversation_window::kWindowClass)) {
        HWND w = reinterpret_cast<HWND>(id);
        auto readTitle = [w] { return conversation_window::readTitle(w); };
        if (classifyWindow(robot.seenWindows(), reinterpret_cast<uintptr_t>(w), readTitle, title) !=
            WindowStep::Examine)
            continue;

        const ComposedReply composed =
            composeReply(title, false, robot.answers(), hooks_.expandStatus, robot.drawBuzzOff());
        const char *signedIn = hooks_.signedInId();
        if (!composed.senderId.empty() && signedIn && composed.senderId != signedIn)
            robot.updateQuickPm(composed.senderId.c_str());
        if (!composed.reply)
            continue;
        if (!robot.robotOn()) {
            addLog(ROBOT_OFF_LOG_LINE);
            continue;
        }
        HWND input = conversation_window::inputBox(w);
        if (!input)
            continue;

        const ConversationText text =
            analyzeConversation(conversation_window::readText(w, robot.accessibilityLibrary()));
        if (text.kind == ConversationKind::Note || text.kind == ConversationKind::NoMessage)
            continue;
        std::string reply = *composed.reply;
        if (text.kind == ConversationKind::Buzz)
            reply = composeReply(title, true, robot.answers(), hooks_.expandStatus, robot.drawBuzzOff())
                        .reply.value_or("");

        const ReplyChoices choices = hooks_.replyChoices();
        const ReplyPlan plan = planReply(text, choices.closeBuzz, choices.closeAll, choices.minimiseAnswered, alertOn_);
        // A window that stops answering is left after its first late message.
        bool answering = true;
        if (plan.send)
            answering = conversation_window::typeText(input, plan.withAlert ? alertText(reply, signedIn) : reply) &&
                        conversation_window::pressSend(w);
        if (plan.close) {
            if (answering)
                conversation_window::close(w);
            listClosedPm(composed.senderId);
        } else if (answering) {
            if (plan.note)
                conversation_window::setNote(w, ANSWERED_NOTE);
            if (plan.minimise)
                conversation_window::minimise(w);
        }
        hooks_.showReplyCount(replyCountText(robot.countReply()));
    }
}
