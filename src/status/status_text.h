#pragma once
// The pure steps of one publication: the type prefix of an expanded template
// and the working text the Yahoo target gets.
#include <string>
#include <string_view>

constexpr size_t kYahooTextMax = 273;

// The status type 0..5 chosen by a leading "/n ", "/b ", "/i ", "/w ", "/m "
// or "/c ", or -1 when the text starts with no prefix.
int statusTypePrefix(std::string_view text);

// The text for Yahoo: cut to 273 characters; idle (2) and webcam (3) cut it
// to 271 and append their two marker characters.
std::string yahooWorkingText(std::string_view text, int type);
