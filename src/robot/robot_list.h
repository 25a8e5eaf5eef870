#pragma once
// The robot list file: the rules exported and imported through the robot menu.
//
//   record = name 0x02 answer 0x02 buzz answer 0x02 flag 0x02 targets 0x03
//
// Records follow each other with nothing between them. The file is text-mode
// bytes: a line feed inside a field is CR LF in the file.
#include <string>
#include <string_view>
#include <vector>

class CAnswerList;

struct RobotListRecord {
    std::string name;
    std::string answer;
    std::string answerBuzz;
    bool enabled = true;
    std::string answerTarget;

    bool operator==(const RobotListRecord &o) const {
        return name == o.name && answer == o.answer && answerBuzz == o.answerBuzz &&
               enabled == o.enabled && answerTarget == o.answerTarget;
    }
};

// The bytes of an export: one record per rule from the head to "<general>".
// Bytes 0x02 and 0x03 are left out of the fields, since they would split
// their record in two on import.
std::string writeRobotList(const CAnswerList &answers);
std::string writeRobotListRecord(const RobotListRecord &record);

// The records of an import, in file order. A record runs to the next 0x03
// (or the end of the data), whatever its length. Missing fields are empty;
// the flag is off only when field 4 starts with '0'; fields past the fifth
// are ignored. Texts longer than the rule's limits are cut to them; names
// are kept whole for isValidAnswerName to judge. Reading stops at the first
// record without a name.
std::vector<RobotListRecord> readRobotList(std::string_view bytes);
