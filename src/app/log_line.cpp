#include "app/log_line.h"

#include "base/text.h"

#include <cstring>

std::string formatLogLine(int hour, int minute, int second, const char *text) {
    char line[1024];
    size_t n = formatCapped(line, sizeof line, "[%02d:%02d:%02d] %s\r\n", hour, minute, second, text);
    return std::string(line, n);
}
