#pragma once
// How one answer rule is written to its key: its four values in their stored
// order, where a failure ends the writing, and the message each failed write
// is reported with.
#include <functional>
#include <vector>

enum class RuleValue {
    Enabled, // the default value
    Answer,
    AnswerBuzz,
    AnswerTarget,
};

enum class RuleWriter {
    Save,   // a rule's values as edited, switched or imported
    Create, // a new rule with the default texts
};

struct RuleReport {
    const char *text;
    const char *caption;
};

// Writes the values through write(value), which says whether that value was
// stored, and gives what is to be reported, in order. A failed enabled flag
// ends the writing, and for a new rule any failure does; a saved rule's texts
// are each tried. A quiet save ("<general>") reports nothing.
std::vector<RuleReport> writeRuleValues(RuleWriter writer, bool quiet, const std::function<bool(RuleValue)> &write);
