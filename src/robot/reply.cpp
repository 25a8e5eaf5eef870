#include "robot/reply.h"

#include "robot/answers.h"
#include "robot/conversation.h"
#include "status/macros.h"

namespace {

constexpr std::string_view kBuzzOffName = "%buzzOff%";

void appendCapped(std::string &out, std::string_view part) {
    out.append(part.substr(0, REPLY_MAX - out.size()));
}

std::string replaceAll(std::string_view text, std::string_view name, std::string_view value) {
    std::string out;
    size_t scan = 0;
    size_t found = text.find(name);
    while (found != std::string_view::npos && out.size() < REPLY_MAX) {
        appendCapped(out, text.substr(scan, found - scan));
        appendCapped(out, value);
        scan = found + name.size();
        found = text.find(name, scan);
    }
    appendCapped(out, text.substr(scan));
    return out;
}

bool lineEndAt(std::string_view data, size_t i) {
    return data[i] == '\n' || (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n');
}

} // namespace

std::string expandRobotMacros(std::string_view text, std::string_view id, std::string_view name,
                              std::string_view buzzOff) {
    std::string out = replaceAll(text.substr(0, REPLY_MAX), macroNames()[MACRO_ROBOT_ID], id);
    out = replaceAll(out, macroNames()[MACRO_ROBOT_NAME], name);
    return replaceAll(out, kBuzzOffName, buzzOff);
}

ComposedReply composeReply(std::string_view title, bool isBuzz, const CAnswerList &answers,
                           const StatusExpansion &expandStatus, std::string_view buzzOff) {
    ComposedReply result;
    const auto sender = parseConversationTitle(title);
    if (!sender)
        return result;
    result.senderId = sender->id.substr(0, LAST_SENDER_ID_SIZE - 1);
    const auto text = selectAnswer(answers, sender->id, isBuzz);
    if (!text)
        return result;
    result.reply = expandRobotMacros(expandStatus(std::string(*text)), sender->id, sender->name, buzzOff);
    return result;
}

std::vector<std::string> parseBuzzOff(std::string_view data) {
    std::vector<std::string> texts;
    size_t i = 0;
    // Every read gives a text, also the one that finds the end at once.
    while (texts.size() < BUZZOFF_TEXTS_MAX) {
        const size_t begin = i;
        while (i < data.size() && i - begin < BUZZOFF_TEXT_MAX && !lineEndAt(data, i))
            ++i;
        texts.emplace_back(data.substr(begin, i - begin));
        if (i < data.size() && lineEndAt(data, i))
            i += data[i] == '\r' ? 2 : 1;
        else if (i == data.size())
            break;
    }
    return texts;
}

std::string_view chooseBuzzOff(const std::vector<std::string> &texts, uint32_t random) {
    if (texts.empty())
        return {};
    return texts[random % texts.size()];
}
