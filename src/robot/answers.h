#pragma once
// Answer rules: the records, the list that owns them, and which rule answers
// a sender.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

constexpr size_t ANSWER_NAME_MAX = 99;   // also what the subkey enumeration can read back
constexpr size_t ANSWER_TEXT_MAX = 699;  // `answer` and `answerBuzz`
constexpr size_t ANSWER_TARGET_MAX = 399;

constexpr const char *GENERAL_ANSWER_NAME = "<general>";

struct AnswerRecord {
    std::string name;
    std::string answer;
    std::string answerBuzz;
    std::string answerTarget;
    bool enabled = true;
    std::unique_ptr<AnswerRecord> next;
};

// The rules, newest at the head; the first record pushed ("<general>") stays
// the tail.
class CAnswerList {
public:
    CAnswerList() = default;
    CAnswerList(const CAnswerList &) = delete;
    CAnswerList &operator=(const CAnswerList &) = delete;
    ~CAnswerList() { clear(); }

    AnswerRecord *head() const { return head_.get(); }
    // The tail: "<general>" once the list is loaded; null while empty.
    AnswerRecord *general() const;
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    AnswerRecord &push(std::string name, std::string answer, std::string answerBuzz,
                       std::string answerTarget, bool enabled);

    // Unlinks predecessor->next, or the head when predecessor is null, and
    // hands it back. The tail is never unlinked: the result is then null.
    std::unique_ptr<AnswerRecord> unlink(AnswerRecord *predecessor);

    // The answer list control shows the records from the tail to the head:
    // item 0 is "<general>", the last item the head. Null past the end.
    AnswerRecord *atListIndex(size_t index) const;
    // What the delete button removes for list item index: nothing for item 0
    // or past the end; the head for the last item; otherwise the record whose
    // predecessor is item index + 1.
    std::unique_ptr<AnswerRecord> unlinkListIndex(size_t index);

    void clear();

private:
    std::unique_ptr<AnswerRecord> head_;
    size_t size_ = 0;
};

// The text to send to senderId, or nothing when no answer goes out. The first
// record before the tail whose `answerTarget` names senderId is chosen, else
// the tail: the IDs are typed freely, so senderId counts where it stands
// byte for byte with no Yahoo ID character just before or after it ("ann" is
// not named by "joanna", "ann.b" or "ann@x.com"); an empty ID is named by
// none. A disabled choice answers nobody; it does not fall back to the tail.
// An empty list answers nobody.
std::optional<std::string_view> selectAnswer(const CAnswerList &answers, std::string_view senderId,
                                             bool isBuzz);

// A rule name becomes a registry subkey name: it must be non-empty, fit the
// name buffer the subkeys are enumerated into, and name exactly one key (no
// backslash, no zero byte).
bool isValidAnswerName(std::string_view name);
