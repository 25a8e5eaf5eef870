#pragma once
// The messengers Quorvel publishes to, named as their buttons' tips name them.
#include <cstddef>

enum MessengerName { kYahooName, kGoogleTalkName, kMsnName, kSkypeName, kTrillianName };

inline constexpr const char *kMessengerNames[] = {
    "Yahoo! Messenger", "Google Talk", "MSN Messenger", "Skype", "Trillian",
};
inline constexpr size_t kMessengerCount = sizeof kMessengerNames / sizeof kMessengerNames[0];
