#pragma once
// The reply to a sender: the rule's text with the status macros, the robot's
// %ID% and %name%, and a buzzOff text put in; and the buzzOff texts.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CAnswerList;

constexpr size_t REPLY_MAX = 699;
constexpr size_t BUZZOFF_TEXT_MAX = 254;
constexpr size_t BUZZOFF_TEXTS_MAX = 100;
// Enough of "buzzOff.txt" for the most texts it can give: each takes at most
// 254 characters and a CR LF. Read no more than this.
constexpr size_t BUZZOFF_READ_MAX = BUZZOFF_TEXTS_MAX * (BUZZOFF_TEXT_MAX + 2);

// Replaces "%ID%", then "%name%", then "%buzzOff%" at every occurrence. A
// value is not searched again for its own name, but later names are found in
// earlier values. Like expandMacros, each pass keeps at most REPLY_MAX
// characters and never reaches names beyond that cut.
std::string expandRobotMacros(std::string_view text, std::string_view id, std::string_view name,
                              std::string_view buzzOff);

// The status expansion the reply goes through first: the program's
// expandMacros over its current values.
using StatusExpansion = std::function<std::string(const std::string &)>;

struct ComposedReply {
    // The sender's ID as `lastSenderId` keeps it (at most LAST_SENDER_ID_SIZE - 1
    // characters); empty when the title gave no sender.
    std::string senderId;
    // Nothing when the title gave no sender or no rule answers it.
    std::optional<std::string> reply;
};

// `composeReply`: the sender from the conversation window's title, the rule
// that answers it, and that rule's text with the status macros, then the
// robot's macros put in (buzzOff is the one text drawn for this reply). The
// reply holds at most REPLY_MAX characters.
ComposedReply composeReply(std::string_view title, bool isBuzz, const CAnswerList &answers,
                           const StatusExpansion &expandStatus, std::string_view buzzOff);

// The buzzOff texts of "buzzOff.txt" in file order: the pieces between line
// breaks (LF or CR LF), a line longer than BUZZOFF_TEXT_MAX continuing as the
// next text, the piece after the last break included (so an empty file gives
// one empty text). At most BUZZOFF_TEXTS_MAX texts.
std::vector<std::string> parseBuzzOff(std::string_view data);

// One of texts, picked by a random number; the empty text when there are none.
std::string_view chooseBuzzOff(const std::vector<std::string> &texts, uint32_t random);
