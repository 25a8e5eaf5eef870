#include "app/message_file.h"

namespace {
constexpr size_t kMaxLine = 254;

bool lineEndAt(std::string_view data, size_t i) {
    return data[i] == '\n' || (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n');
}
} // namespace

std::vector<std::string> splitMessageLines(std::string_view data) {
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < data.size()) {
        std::string line;
        while (i < data.size() && !lineEndAt(data, i) && line.size() < kMaxLine)
            line.push_back(data[i++]);
        bool ended = i < data.size() && lineEndAt(data, i);
        if (ended)
            i += data[i] == '\r' ? 2 : 1;
        lines.push_back(std::move(line));
        if (ended && i == data.size())
            lines.emplace_back();
    }
    return lines;
}
