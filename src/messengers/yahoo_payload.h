#pragma once
// Byte formats exchanged with Yahoo! Messenger, free of Win32.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Payload of request 111 for status type 4 (music) or 5 (call); other types
// have none and give an empty string. The text is framed as publishText gives it.
std::string buildPublishPayload(std::string_view text, int type);

// The text as a field of request 111: a player's title is anyone's text, so
// each 0x04 field separator, 0x03 0x02 end mark and NUL in it becomes a space;
// every other byte stays.
std::string publishText(std::string_view text);

// The Yahoo ID in a request 103 reply: the second field of the fields split by
// 0x04. Nothing when the reply has fewer than two separators.
std::optional<std::string_view> yahooIdFromReply(std::string_view reply);

// An ID from the messenger becomes part of registry paths, so only a
// non-empty one without a backslash that fits the ID buffer is used.
bool isUsableYahooId(std::string_view id);

// "Software\Yahoo\Pager\profiles\<id>\Custom Msgs" into dst (cap bytes,
// terminated). Returns false, leaving dst empty, when the path does not fit.
bool buildCustomMsgsKey(char *dst, size_t cap, std::string_view id);
