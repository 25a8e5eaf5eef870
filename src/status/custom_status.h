#pragma once
// The saved status templates: one registry value per template under the
// signed-in Yahoo ID's key, named by the MD5 digest of the template text.
#include <cstddef>
#include <string>
#include <string_view>

// Value names are 32 hex digits; the name buffer keeps one more for the zero.
constexpr size_t kCustomNameCap = 33;
constexpr size_t kCustomDataCap = 500;
// One load takes at most this many stored templates.
constexpr unsigned kMaxCustomStatuses = 256;
// Largest value moved from the earlier place; a list value is far smaller.
constexpr size_t kLegacyValueMax = 64 * 1024;

// "Software\Quorvel\CustomLists\<id>": every ID's list under one key of its
// own, so an ID named like one of the program's keys (Dader, Settings) stays
// out of that key.
std::string customListKey(std::string_view yahooId);
// Where earlier builds kept an ID's list: "Software\Quorvel\<id>\CustomList".
std::string legacyCustomListKey(std::string_view yahooId);

// Bytes as two lowercase hexadecimal digits each, in order.
std::string hexDigest(const unsigned char *bytes, size_t n);

// The template a value holds: its data up to the stored length, and no
// further than a terminating zero stored with it.
std::string_view storedTemplate(const char *data, size_t stored);
