#include "messengers/msn_payload.h"

#include "base/unicode_text.h"

namespace {
constexpr std::u16string_view kSep = u"\\0";
constexpr unsigned kPresenceCommands[] = {40166, 40169, 40168, 40170, 40170, 40170,
                                          40171, 40172, 40170, 40170, 40170};
} // namespace

std::u16string_view msnCategory(int selection, std::u16string_view comboText) {
    return selection > 0 ? comboText : u"Empty";
}

std::u16string buildNowPlaying(std::u16string_view category, bool on, std::u16string_view text) {
    std::u16string payload;
    payload.append(kSep).append(cutUtf16(category, msn::kCategoryMax));
    payload.append(kSep).append(on ? u"1" : u"0");
    payload.append(kSep).append(u"{1} - {0}");
    payload.append(kSep);
    payload.append(kSep).append(cutUtf16(text, msn::kTextMax));
    payload.append(kSep);
    return payload;
}

std::u16string buildNowPlayingClear() {
    return buildNowPlaying(u"Music", false, u"");
}

unsigned msnPresenceCommand(int i) {
    constexpr int n = static_cast<int>(sizeof kPresenceCommands / sizeof kPresenceCommands[0]);
    return i >= 0 && i < n ? kPresenceCommands[i] : 0;
}
