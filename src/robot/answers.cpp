#include "robot/answers.h"

#include "robot/conversation.h"

AnswerRecord *CAnswerList::general() const {
    AnswerRecord *r = head_.get();
    while (r && r->next)
        r = r->next.get();
    return r;
}

AnswerRecord &CAnswerList::push(std::string name, std::string answer, std::string answerBuzz,
                                std::string answerTarget, bool enabled) {
    auto record = std::make_unique<AnswerRecord>();
    record->name = std::move(name);
    record->answer = std::move(answer);
    record->answerBuzz = std::move(answerBuzz);
    record->answerTarget = std::move(answerTarget);
    record->enabled = enabled;
    record->next = std::move(head_);
    head_ = std::move(record);
    ++size_;
    return *head_;
}

std::unique_ptr<AnswerRecord> CAnswerList::unlink(AnswerRecord *predecessor) {
    std::unique_ptr<AnswerRecord> &link = predecessor ? predecessor->next : head_;
    if (!link || !link->next)
        return nullptr;
    std::unique_ptr<AnswerRecord> removed = std::move(link);
    link = std::move(removed->next);
    --size_;
    return removed;
}

AnswerRecord *CAnswerList::atListIndex(size_t index) const {
    if (index >= size_)
        return nullptr;
    AnswerRecord *r = head_.get();
    for (size_t steps = size_ - 1 - index; steps != 0; --steps)
        r = r->next.get();
    return r;
}

std::unique_ptr<AnswerRecord> CAnswerList::unlinkListIndex(size_t index) {
    if (index == 0 || index >= size_)
        return nullptr;
    if (index == size_ - 1)
        return unlink(nullptr);
    return unlink(atListIndex(index + 1));
}

void CAnswerList::clear() {
    // One at a time: a chain of owners would free itself recursively.
    while (head_)
        head_ = std::move(head_->next);
    size_ = 0;
}

namespace {

bool namesId(std::string_view targets, std::string_view id) {
    if (id.empty())
        return false;
    for (size_t at = targets.find(id); at != std::string_view::npos; at = targets.find(id, at + 1)) {
        const size_t end = at + id.size();
        if ((at == 0 || !isYahooIdCharacter(targets[at - 1])) &&
            (end == targets.size() || !isYahooIdCharacter(targets[end])))
            return true;
    }
    return false;
}

} // namespace

std::optional<std::string_view> selectAnswer(const CAnswerList &answers, std::string_view senderId,
                                             bool isBuzz) {
    const AnswerRecord *chosen = answers.head();
    if (!chosen)
        return std::nullopt;
    while (chosen->next && !namesId(chosen->answerTarget, senderId))
        chosen = chosen->next.get();
    if (!chosen->enabled)
        return std::nullopt;
    return std::string_view(isBuzz ? chosen->answerBuzz : chosen->answer);
}

bool isValidAnswerName(std::string_view name) {
    return !name.empty() && name.size() <= ANSWER_NAME_MAX &&
           name.find_first_of(std::string_view("\\\0", 2)) == std::string_view::npos;
}
