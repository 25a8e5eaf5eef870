#include "robot/conversation.h"

#include "base/text.h"

#include <algorithm>

bool CSeenWindows::contains(uintptr_t window) const {
    return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

void CSeenWindows::keepOnly(const std::vector<uintptr_t> &open) {
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [&](uintptr_t w) { return std::find(open.begin(), open.end(), w) == open.end(); }),
                   windows_.end());
}

bool isYahooIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '@' || c == '-';
}

bool isYahooId(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isYahooIdCharacter);
}

namespace {

// The '(' of the last "(id) - " whose id is a Yahoo ID, or npos.
size_t idGroup(std::string_view title) {
    constexpr std::string_view kAfterId = ") - ";
    for (size_t close = title.rfind(kAfterId); close != std::string_view::npos;
         close = close == 0 ? std::string_view::npos : title.rfind(kAfterId, close - 1)) {
        const size_t open = title.rfind('(', close);
        if (open == std::string_view::npos)
            break;
        if (isYahooId(title.substr(open + 1, close - open - 1)))
            return open;
    }
    return std::string_view::npos;
}

// text[begin, end - less), or empty when that would start before begin.
std::string_view before(std::string_view text, size_t begin, size_t end, size_t less) {
    if (end < begin + less)
        return {};
    return text.substr(begin, end - less - begin);
}

} // namespace

std::optional<SenderTitle> parseConversationTitle(std::string_view title) {
    title = title.substr(0, TITLE_MAX);
    const size_t group = idGroup(title);
    const size_t paren = title.find('(');
    std::string_view id;
    std::string_view name;
    if (group != std::string_view::npos) {
        name = before(title, 0, group, 1);
        id = title.substr(group + 1, title.find(')', group) - group - 1);
    } else if (paren != std::string_view::npos) {
        const size_t dash = title.find('-', paren + 1);
        if (dash == std::string_view::npos)
            return std::nullopt;
        name = before(title, 0, paren, 1);
        id = before(title, paren + 1, dash, 2);
    } else {
        const size_t dash = title.find('-');
        if (dash == std::string_view::npos)
            return std::nullopt;
        id = before(title, 0, dash, 1);
        name = id;
    }
    if (id.empty())
        return std::nullopt;
    return SenderTitle{std::string(id), std::string(name.substr(0, SENDER_NAME_MAX))};
}

ConversationText analyzeConversation(std::string_view text) {
    text = text.substr(0, CONVERSATION_TEXT_MAX);
    ConversationText result{ConversationKind::Message, text.find("Quorvel") != std::string_view::npos};
    if (text.find("Note:") != std::string_view::npos || text.find(ANSWERED_NOTE) != std::string_view::npos ||
        text.find(ALERT_MARK) != std::string_view::npos)
        result.kind = ConversationKind::Note;
    else if (text.find("BUZZ!!") != std::string_view::npos)
        result.kind = ConversationKind::Buzz;
    else if (text.find(':') == std::string_view::npos)
        result.kind = ConversationKind::NoMessage;
    return result;
}

ReplyPlan planReply(const ConversationText &text, bool closeBuzz, bool closeAll, bool minAnswered,
                    bool alertOn) {
    const bool isBuzz = text.kind == ConversationKind::Buzz;
    ReplyPlan plan{};
    plan.close = (isBuzz && closeBuzz) || closeAll;
    if (plan.close) {
        plan.send = !text.mentionsProgram;
        plan.withAlert = plan.send && alertOn;
    } else {
        plan.send = true;
        plan.note = true;
        plan.minimise = minAnswered;
    }
    return plan;
}

std::string alertText(std::string_view reply, const char *signedInId) {
    const std::string replyText(reply);
    char buf[ALERT_TEXT_MAX + 1];
    const size_t n = formatCapped(
        buf, sizeof buf,
        "%s\n<font face=\"Tahoma\" size=\"8\"><b>[<red>Quorvel alert: </red></b><black></b>The "
        "message you just sent was NOT visible by %s. The window closed on the other end! "
        "Please try later.]</font>",
        replyText.c_str(), signedInId ? signedInId : "");
    return std::string(buf, n);
}

std::string replyCountText(uint16_t replyCount) {
    char buf[32];
    const size_t n = formatCapped(buf, sizeof buf, "%d auto-replies", replyCount);
    return std::string(buf, n);
}
