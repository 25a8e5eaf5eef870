#pragma once
#include <string>
#include <string_view>
#include <vector>

// Lines of a %msg% file, in file order: CR before LF dropped, lines longer
// than 254 characters continue as the next item, and a final line feed gives
// a last, empty item.
std::vector<std::string> splitMessageLines(std::string_view data);
