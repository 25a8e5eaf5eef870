#pragma once
#include <string>

// One line of the activity log: "[hh:mm:ss] text\r\n", cut at 1023 characters.
std::string formatLogLine(int hour, int minute, int second, const char *text);
