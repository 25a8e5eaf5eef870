// The once-a-second pass over Yahoo! Messenger's conversation windows.
#include "robot/robot_controller.h"

#include "base/activity_log.h"
#include "base/top_windows_win.h"
#include "robot/conversation_window_win.h"
#include "robot/robot.h"

#include <algorithm>

void CRobotController::watchConversations() {
    if (!robot_)
        return;
    // New windows wait for the one being read: each is examined in turn.
    if (!finishPendingRead())
        return;
    CRobot &robot = *robot_;
    std::string title;
    CTopWindows own(desktopWindowSource());
    CTopWindows &windows = hooks_.windows ? *hooks_.windows : own;
    // Listed before any is answered: a window may be closed below.
    const std::vector<WindowId> open = windows.ofClass(conversation_window::kWindowClass);
    robot.seenWindows().keepOnly(open);
    for (WindowId id : open) {
        HWND w = reinterpret_cast<HWND>(id);
        auto readTitle = [w] { return conversation_window::readTitle(w); };
        if (classifyWindow(robot.seenWindows(), reinterpret_cast<uintptr_t>(w), readTitle, title) !=
            WindowStep::Examine)
            continue;

        ComposedReply composed =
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

        Examined conversation{w, input, title, std::move(composed)};
        std::string text;
        if (reads_.start(w, robot.accessibilityLibrary(), text) == CConversationReads::Outcome::Waiting) {
            reading_ = std::move(conversation);
            return;
        }
        answer(conversation, text);
    }
}

// False while the text of the window being read is still on the way.
bool CRobotController::finishPendingRead() {
    if (!reading_)
        return true;
    std::string text;
    const CConversationReads::Outcome outcome = reads_.resume(text);
    if (outcome == CConversationReads::Outcome::Waiting)
        return false;
    const Examined conversation = std::move(*reading_);
    reading_.reset();
    // A late read leaves its window unanswered, as a late message does.
    if (outcome == CConversationReads::Outcome::Read && robot_->robotOn())
        answer(conversation, text);
    return true;
}

void CRobotController::answer(const Examined &conversation, const std::string &conversationText) {
    CRobot &robot = *robot_;
    HWND w = conversation.window;
    const ConversationText text = analyzeConversation(conversationText);
    if (text.kind == ConversationKind::Note || text.kind == ConversationKind::NoMessage)
        return;
    // Two robots, or a robot and an echo, would otherwise answer each other for ever.
    const uint32_t pace = std::min(hooks_.answerPaceSeconds ? hooks_.answerPaceSeconds() : ANSWER_PACE_DEFAULT_SECONDS,
                                   ANSWER_PACE_MAX_SECONDS);
    if (answerPace_.seconds() != pace)
        answerPace_.setSeconds(pace);
    if (!answerPace_.claim(conversation.composed.senderId, GetTickCount()))
        return;
    std::string reply = *conversation.composed.reply;
    if (text.kind == ConversationKind::Buzz)
        reply = composeReply(conversation.title, true, robot.answers(), hooks_.expandStatus, robot.drawBuzzOff())
                    .reply.value_or("");

    const char *signedIn = hooks_.signedInId();
    const ReplyChoices choices = hooks_.replyChoices();
    const ReplyPlan plan = planReply(text, choices.closeBuzz, choices.closeAll, choices.minimiseAnswered, alertOn_);
    // A window that stops answering is left after its first late message.
    bool answering = true;
    if (plan.send)
        answering = conversation_window::typeText(conversation.input,
                                                  plan.withAlert ? alertText(reply, signedIn) : reply) &&
                    conversation_window::pressSend(w);
    if (plan.close) {
        if (answering)
            conversation_window::close(w);
        listClosedPm(conversation.composed.senderId);
    } else if (answering) {
        if (plan.note)
            conversation_window::setNote(w, ANSWERED_NOTE);
        if (plan.minimise)
            conversation_window::minimise(w);
    }
    hooks_.showReplyCount(replyCountText(robot.countReply()));
}
