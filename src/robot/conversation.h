#pragma once
// What the watcher decides about one conversation window, from its handle,
// its title and the text it shows; the window work itself is the caller's.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t TITLE_MAX = 99;          // what a 100-byte title buffer holds
constexpr size_t TITLE_MIN_LENGTH = 20;   // shorter titles are still being set up
constexpr size_t SENDER_NAME_MAX = 63;
constexpr size_t LAST_SENDER_ID_SIZE = 60; // `lastSenderId`: IDs are cut to 59 there
constexpr size_t CONVERSATION_TEXT_MAX = 999;
constexpr size_t ALERT_TEXT_MAX = 1024;

constexpr const char *ROBOT_OFF_LOG_LINE = "PM detected, robot disabled... skipping.";
constexpr const char *ANSWERED_NOTE = "Raspuns trimis automat de Quorvel";
// What every alert carries, also once the conversation view has dropped its markup.
constexpr const char *ALERT_MARK = "Quorvel alert: ";

// Letters, digits, '_', '.', '@' and '-': what a Yahoo ID is made of.
bool isYahooIdCharacter(char c);
// A non-empty text of Yahoo ID characters only.
bool isYahooId(std::string_view text);

// Conversation windows already examined in this run, by handle value. Only
// grows: a window is examined once in its lifetime.
class CSeenWindows {
public:
    bool contains(uintptr_t window) const;
    void add(uintptr_t window) { windows_.push_back(window); }
    size_t size() const { return windows_.size(); }
    // Forgets the windows that closed, so that the list stays as long as the
    // open conversations and a handle the system gives out again is new.
    void keepOnly(const std::vector<uintptr_t> &open);

private:
    std::vector<uintptr_t> windows_;
};

enum class WindowStep {
    Seen,          // examined before: nothing to do
    TitleTooShort, // not examined yet: look again on the next tick
    Examine,       // new: now marked as seen, examine it
};

// Steps 1 to 3 of a pass for one window. readTitle() gives the title as
// read (at most TITLE_MAX characters) into title; it is called only for a
// window not seen yet.
template <typename ReadTitle>
WindowStep classifyWindow(CSeenWindows &seen, uintptr_t window, ReadTitle &&readTitle, std::string &title) {
    if (seen.contains(window))
        return WindowStep::Seen;
    title = readTitle();
    if (title.size() < TITLE_MIN_LENGTH)
        return WindowStep::TitleTooShort;
    seen.add(window);
    return WindowStep::Examine;
}

struct SenderTitle {
    std::string id;
    std::string name; // at most SENDER_NAME_MAX characters
};

// The sender of a conversation window from its title, which is first cut to
// TITLE_MAX. "Name (id) - ...": the id is the last parenthesised Yahoo ID
// followed by " - ", since the name before it is the sender's own choice and
// may hold such groups too; the name is what comes before its '(' less one
// character. A title without such a group is read as before: the id from the
// first '(' up to the next '-' less two characters, the name before that '('
// less one; without '(': "id - ...", and the name is the id. Nothing when the
// '-' is missing or the id is empty.
std::optional<SenderTitle> parseConversationTitle(std::string_view title);

enum class ConversationKind {
    Note,      // holds "Note:", or this program's answered note or alert: never answered
    NoMessage, // no ':' yet: the other party has said nothing
    Message,   // an ordinary first message
    Buzz,      // holds "BUZZ!!"
};

struct ConversationText {
    ConversationKind kind;
    bool mentionsProgram; // holds "Quorvel": the other side runs it too
};

// The conversation text as read (cut first to CONVERSATION_TEXT_MAX).
// An empty text, as a failed read leaves it, is NoMessage.
ConversationText analyzeConversation(std::string_view text);

struct ReplyPlan {
    bool close;     // send WM_CLOSE and list the sender among the closed PMs
    bool send;      // put the text into the input box and press Send
    bool withAlert; // the text sent is alertText(reply, ...), not the reply
    bool note;      // set the note of control 220
    bool minimise;
};

// What happens to a window that gets a reply (kind Message or Buzz), given
// the options as they are ticked now and `alertOn`.
ReplyPlan planReply(const ConversationText &text, bool closeBuzz, bool closeAll, bool minAnswered,
                    bool alertOn);

// The alert sent into a window about to close: the reply, then the notice
// naming the signed-in ID (empty when unknown). At most ALERT_TEXT_MAX characters.
std::string alertText(std::string_view reply, const char *signedInId);

// "%d auto-replies" for the log page's title.
std::string replyCountText(uint16_t replyCount);
