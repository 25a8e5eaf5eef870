#pragma once
// What the messenger doubles record for one status, line for line, as the
// end-to-end tests expect it.
#include "doubles/double_log.h"

#include <cstdio>
#include <string>

namespace messenger_lines {

inline std::string units(const std::u16string &text) {
    std::string out;
    for (char16_t u : text) {
        char unit[5];
        std::snprintf(unit, sizeof unit, "%04x", static_cast<unsigned>(u));
        out += unit;
    }
    return out;
}

inline std::u16string widened(const std::string &ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// Google Talk: the click, the commit and the text the editor then holds.
inline std::string talkStatus(const std::u16string &text) {
    return "click 1 21 26\ncommand 2000000 0\nstatus " + units(text) + "\n";
}
inline std::string talkStatus(const std::string &ascii) { return talkStatus(widened(ascii)); }

// MSN Messenger: the now-playing payload with its terminating zero.
inline std::string nowPlaying(const std::u16string &payload) {
    std::string bytes;
    for (char16_t u : payload + u'\0') {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return "copydata 0 547 " + std::to_string(bytes.size()) + " " + double_log::hex(bytes) + "\n";
}
inline std::string msnStatus(const std::u16string &text, const std::u16string &category = u"Music") {
    return nowPlaying(u"\\0" + category + u"\\01\\0{1} - {0}\\0\\0" + text + u"\\0");
}
inline std::string msnStatus(const std::string &ascii) { return msnStatus(widened(ascii)); }
inline const std::string kMsnCleared = nowPlaying(u"\\0Music\\00\\0{1} - {0}\\0\\0\\0");

// Trillian: one call of the bridge.
inline std::string trillianStatus(const std::string &text) {
    return "MyTrill_SetStatus " + double_log::hex(text) + " 0\n";
}

// Skype: the mood command's UTF-8 bytes and what Skype reads from them.
inline std::string skypeMood(const std::string &utf8, const std::u16string &read) {
    const std::string bytes = "set profile mood_text " + utf8 + '\0';
    return "copydata client 0 " + std::to_string(bytes.size()) + " " + double_log::hex(bytes) + " " +
           units(u"set profile mood_text " + read) + "\n";
}
inline std::string skypeMood(const std::string &ascii) { return skypeMood(ascii, widened(ascii)); }

} // namespace messenger_lines
