#pragma once
// The messengers Quorvel publishes to, named as their buttons' tips name them.
enum MessengerName { kYahooName, kGoogleTalkName, kMsnName, kSkypeName, kTrillianName };

inline constexpr const char *kMessengerNames[] = {
    "Yahoo! Messenger", "Google Talk", "MSN Messenger", "Skype", "Trillian",
};
