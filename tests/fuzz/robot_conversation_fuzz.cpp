// libFuzzer harness: the conversation text and the sender's title texts are
// the other party's; the rule's text is the user's. Parts are split at 0xFF:
// conversation text, rule text, ID, name, buzzOff text. The title is made
// from the name and the ID, so it may not parse as they were given.
#include "robot/answers.h"
#include "robot/conversation.h"
#include "robot/reply.h"
#include "status/macros.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string_view nextPart(std::string_view &rest) {
    const size_t end = rest.find('\xFF');
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    const std::string_view text = nextPart(rest);
    const std::string rule(nextPart(rest));
    const std::string id(nextPart(rest));
    const std::string name(nextPart(rest));
    const std::string buzzOff(nextPart(rest));

    const ConversationText seen = analyzeConversation(text);
    const std::string_view read = text.substr(0, CONVERSATION_TEXT_MAX);
    const bool never = read.find("Note:") != std::string_view::npos ||
                       read.find(ANSWERED_NOTE) != std::string_view::npos ||
                       read.find(ALERT_MARK) != std::string_view::npos;
    if ((seen.kind == ConversationKind::Note) != never)
        std::abort();
    if (seen.kind == ConversationKind::Message && read.find(':') == std::string_view::npos)
        std::abort();
    const ReplyPlan plan = planReply(seen, size & 1, size & 2, size & 4, size & 8);
    if (plan.close && plan.note)
        std::abort();

    CMacroValues values;
    values.setTimes(14, 7, 38, static_cast<uint32_t>(size), 25);
    values.setMessageLine(name);
    CAnswerList answers;
    answers.push(GENERAL_ANSWER_NAME, rule, rule, "", true);
    answers.push("rule", rule, rule, id, true);
    const std::string title = name + " (" + id + ") - Instant Message";
    const ComposedReply composed = composeReply(title, seen.kind == ConversationKind::Buzz, answers,
                                                [&](const std::string &t) { return expandMacros(t, values); },
                                                buzzOff);
    // Every rule is on: a sender always gets a reply.
    if (composed.senderId.size() >= LAST_SENDER_ID_SIZE ||
        composed.reply.has_value() != parseConversationTitle(title).has_value())
        std::abort();
    if (!composed.reply)
        return 0;
    const std::string &reply = *composed.reply;
    if (reply.size() > REPLY_MAX)
        std::abort();
    if (alertText(reply, id.c_str()).size() > ALERT_TEXT_MAX)
        std::abort();
    // Without any '%' there is nothing to expand.
    if (rule.find('%') == std::string::npos && reply != rule.substr(0, REPLY_MAX))
        std::abort();
    return 0;
}
