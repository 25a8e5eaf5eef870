// The once-a-second pass over Yahoo! Messenger's conversation windows.
#include "base/activity_log.h"
#include "app/daroder.h"
#include "robot/conversation_window_win.h"
#include "robot/reply.h"
#include "robot/robot.h"
#include "ui/control_ids.h"

void DAROder::watchConversations() {
    if (!robot_)
        return;
    CRobot &robot = *robot_;
    const StatusExpansion expandStatus = [this](const std::string &text) { return expandMacros(text); };
    std::string title;
    for (HWND w = conversation_window::next(nullptr), after = nullptr; w; w = after) {
        after = conversation_window::next(w); // before w may be closed below
        auto readTitle = [w] { return conversation_window::readTitle(w); };
        if (classifyWindow(robot.seenWindows(), reinterpret_cast<uintptr_t>(w), readTitle, title) !=
            WindowStep::Examine)
            continue;

        const ComposedReply composed = composeReply(title, false, robot.answers(), expandStatus, robot.drawBuzzOff());
        const char *signedIn = messengers_.yahoo() ? messengers_.yahoo()->yahooId() : nullptr;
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
            reply = composeReply(title, true, robot.answers(), expandStatus, robot.drawBuzzOff()).reply.value_or("");

        HWND options = pages_[kOptionsPage];
        auto ticked = [options](int box) { return IsDlgButtonChecked(options, box) == BST_CHECKED; };
        const ReplyPlan plan = planReply(text, ticked(ID_CHK_ROBBYCLOSEBUZZ), ticked(ID_CHK_ROBBYCLOSEALL),
                                         ticked(ID_CHK_ROBBYMINANSWERED), g_alertOn);
        // A window that stops answering is left after its first late message.
        bool answering = true;
        if (plan.send)
            answering = conversation_window::typeText(input, plan.withAlert ? alertText(reply, signedIn) : reply) &&
                        conversation_window::pressSend(w);
        if (plan.close) {
            if (answering)
                conversation_window::close(w);
            SendDlgItemMessageA(pages_[kRobotPage], ID_LST_CLOSEDPMS, LB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(composed.senderId.c_str()));
        } else if (answering) {
            if (plan.note)
                conversation_window::setNote(w, ANSWERED_NOTE);
            if (plan.minimise)
                conversation_window::minimise(w);
        }
        SetDlgItemTextA(pages_[kLogPage], ID_STC_LOGTITLE, replyCountText(robot.countReply()).c_str());
    }
}
