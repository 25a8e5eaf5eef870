#pragma once
// The messengers Quorvel publishes to, named as their buttons' tips name them.
#include <cstddef>

// The text file output is published to like a messenger and listed with them.
enum MessengerName { kYahooName, kGoogleTalkName, kMsnName, kSkypeName, kTrillianName, kTextFileName };

inline constexpr const char *kMessengerNames[] = {
    "Yahoo! Messenger", "Google Talk", "MSN Messenger", "Skype", "Trillian", "Text file",
};
inline constexpr size_t kMessengerCount = sizeof kMessengerNames / sizeof kMessengerNames[0];
