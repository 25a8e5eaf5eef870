// libFuzzer harness: robot list files are handed from user to user.
#include "robot/answers.h"
#include "robot/robot_list.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const auto records = readRobotList(input);
    std::string again;
    for (const auto &r : records) {
        if (r.name.empty() || r.answer.size() > ANSWER_TEXT_MAX || r.answerBuzz.size() > ANSWER_TEXT_MAX ||
            r.answerTarget.size() > ANSWER_TARGET_MAX)
            std::abort();
        isValidAnswerName(r.name);
        again += writeRobotListRecord(r);
    }
    // What the program writes reads back as it was, record for record.
    if (readRobotList(again) != records)
        std::abort();
    return 0;
}
