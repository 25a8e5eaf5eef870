#include "status/status_text.h"

#include <cstring>

int statusTypePrefix(std::string_view text) {
    static const char kLetters[] = "nbiwmc";
    if (text.size() < 3 || text[0] != '/' || text[2] != ' ' || text[1] == '\0')
        return -1;
    const char *letter = std::strchr(kLetters, text[1]);
    return letter ? static_cast<int>(letter - kLetters) : -1;
}

StatusParts splitStatus(std::string_view whole) {
    StatusParts parts{statusTypePrefix(whole), whole.substr(0, kYahooTextMax), whole};
    if (parts.prefixType >= 0) {
        parts.yahoo.remove_prefix(3);
        parts.others.remove_prefix(3);
    }
    return parts;
}

std::string yahooWorkingText(std::string_view text, int type) {
    std::string working(text.substr(0, kYahooTextMax));
    if (type == 2 || type == 3) {
        if (working.size() > kYahooTextMax - 2)
            working.resize(kYahooTextMax - 2);
        working += type == 2 ? std::string("\x02\x03") : std::string("\xA0\xA0");
    }
    return working;
}

std::u16string_view wideOthers(std::u16string_view wide, int prefixType) {
    // The prefix is ASCII, so it opens the wide text as it opens the single-byte one.
    if (prefixType >= 0 && wide.size() >= 3 && wide[0] == u'/' && wide[2] == u' ')
        wide.remove_prefix(3);
    return wide;
}
