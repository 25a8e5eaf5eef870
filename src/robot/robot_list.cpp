#include "robot/robot_list.h"

#include "robot/answers.h"

namespace {

constexpr char kFieldEnd = '\x02';
constexpr char kRecordEnd = '\x03';
constexpr size_t kFields = 5;

void appendField(std::string &out, std::string_view field) {
    for (char c : field) {
        if (c == kFieldEnd || c == kRecordEnd)
            continue;
        if (c == '\n')
            out += '\r';
        out += c;
    }
}

// What the C runtime's text mode reads: CR LF becomes LF, a lone CR stays.
std::string fromTextMode(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text += bytes[i];
    }
    return text;
}

std::string capped(std::string_view field, size_t max) { return std::string(field.substr(0, max)); }

} // namespace

std::string writeRobotListRecord(const RobotListRecord &record) {
    std::string out;
    appendField(out, record.name);
    out += kFieldEnd;
    appendField(out, record.answer);
    out += kFieldEnd;
    appendField(out, record.answerBuzz);
    out += kFieldEnd;
    out += record.enabled ? '1' : '0';
    out += kFieldEnd;
    appendField(out, record.answerTarget);
    out += kRecordEnd;
    return out;
}

std::string writeRobotList(const CAnswerList &answers) {
    std::string out;
    for (const AnswerRecord *r = answers.head(); r; r = r->next.get())
        out += writeRobotListRecord({r->name, r->answer, r->answerBuzz, r->enabled, r->answerTarget});
    return out;
}

std::vector<RobotListRecord> readRobotList(std::string_view bytes) {
    const std::string text = fromTextMode(bytes);
    const std::string_view all(text);
    std::vector<RobotListRecord> records;
    size_t pos = 0;
    while (pos < all.size()) {
        size_t end = all.find(kRecordEnd, pos);
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view rest = all.substr(pos, end - pos);
        pos = end + 1;

        std::string_view fields[kFields];
        for (size_t k = 0; k < kFields; ++k) {
            const size_t sep = rest.find(kFieldEnd);
            fields[k] = rest.substr(0, sep);
            rest = sep == std::string_view::npos ? std::string_view() : rest.substr(sep + 1);
        }
        if (fields[0].empty())
            break;
        RobotListRecord record;
        record.name = std::string(fields[0]);
        record.answer = capped(fields[1], ANSWER_TEXT_MAX);
        record.answerBuzz = capped(fields[2], ANSWER_TEXT_MAX);
        record.enabled = fields[3].empty() || fields[3][0] != '0';
        record.answerTarget = capped(fields[4], ANSWER_TARGET_MAX);
        records.push_back(std::move(record));
    }
    return records;
}
