#pragma once
// The pure steps of one publication: the type prefix of an expanded template
// and the working text the Yahoo target gets.
#include <string>
#include <string_view>

constexpr size_t kYahooTextMax = 273;

// The status type 0..5 chosen by a leading "/n ", "/b ", "/i ", "/w ", "/m "
// or "/c ", or -1 when the text starts with no prefix.
int statusTypePrefix(std::string_view text);

// One expanded status as the targets get it. Yahoo's share is the first 273
// characters of the whole text, and only then is a type prefix dropped, from
// both shares alike.
struct StatusParts {
    int prefixType; // as statusTypePrefix
    std::string_view yahoo;
    std::string_view others;
};
StatusParts splitStatus(std::string_view whole);

// The UTF-16 share of the messengers other than Yahoo: the wide text without
// the type prefix that splitStatus found (prefixType as it gave it).
std::u16string_view wideOthers(std::u16string_view wide, int prefixType);

// The text for Yahoo: cut to 273 characters; idle (2) and webcam (3) cut it
// to 271 and append their two marker characters.
std::string yahooWorkingText(std::string_view text, int type);
