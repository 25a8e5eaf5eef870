#include "players/caption_rules.h"

#include "players/player_text.h"

namespace {

using std::string_view;
constexpr size_t npos = string_view::npos;

// The text after the first c, or nothing without one.
std::optional<string_view> afterFirst(string_view text, char c) {
    const size_t at = text.find(c);
    if (at == npos)
        return std::nullopt;
    return text.substr(at + 1);
}

// "song.mp3 - Media Player Classic": five characters before the last '-' drop
// the blank and a three-letter extension.
CaptionFields mediaPlayerClassic(string_view caption) {
    CaptionFields f;
    const size_t dash = caption.rfind('-');
    if (dash == npos)
        return f;
    f.title = dash >= 5 ? caption.substr(0, dash - 5) : caption;
    return f;
}

// "RealPlayer: Radio": everything after the first ':', blank included.
CaptionFields realPlayer(string_view caption) {
    CaptionFields f;
    f.title = afterFirst(caption, ':');
    return f;
}

// A full path: the file name without its extension. No folder, no title.
CaptionFields crystalPlayer(string_view caption) {
    CaptionFields f;
    string_view file;
    if (!afterLast(caption, '\\', file)) {
        f.title = string_view();
        return f;
    }
    const size_t dot = file.rfind('.');
    if (dot != npos)
        f.title = file.substr(0, dot);
    return f;
}

// "03 - Song.mp3" is a title; "003 Song.mp3" starts with a track number that
// ends at the first blank.
CaptionFields oneByOne(string_view caption) {
    CaptionFields f;
    const string_view text = cutAtLast(caption, '.');
    int digits = 0;
    for (size_t i = 0; i < text.size() && i < 5; ++i)
        if (text[i] >= '0' && text[i] <= '9')
            ++digits;
    if (digits <= 2) {
        f.title = text;
        return f;
    }
    f.title = afterFirst(text, ' ');
    return f;
}

// "7. Artist - Song (3:45)": track number, title, duration.
CaptionFields ultraPlayer(string_view caption) {
    CaptionFields f;
    string_view rest = caption;
    const size_t dot = caption.find('.');
    if (dot != npos) {
        f.trackNumber = caption.substr(0, dot);
        rest = caption.substr(dot + 1);
    }
    const size_t close = rest.rfind(')');
    if (close == npos)
        return f;
    rest = rest.substr(0, close);
    const size_t open = rest.rfind('(');
    if (open == npos)
        return f;
    f.duration = rest.substr(open + 1);
    // The blank before the '(' goes; a '(' that opens the text has none.
    f.title = rest.substr(0, open > 0 ? open - 1 : 0);
    return f;
}

} // namespace

const CaptionPlayer *captionPlayer(int id) {
    for (const auto &row : CAPTION_PLAYERS)
        if (row.id == id)
            return &row;
    return nullptr;
}

CaptionFields readCaption(CaptionRule rule, const char *caption, size_t size) {
    const string_view text = textUpToNul(caption, size < CAPTION_READ_SIZE ? size : CAPTION_READ_SIZE - 1);
    switch (rule) {
    case CaptionRule::MediaPlayerClassic:
        return mediaPlayerClassic(text);
    case CaptionRule::RealPlayer:
        return realPlayer(text);
    case CaptionRule::UltraPlayer:
        return ultraPlayer(text);
    case CaptionRule::OneByOne:
        return oneByOne(text);
    case CaptionRule::CrystalPlayer:
        return crystalPlayer(text);
    }
    return {};
}

uint16_t applyCaption(CaptionRule rule, const char *caption, size_t size, const PlayerFieldBuffers &fields) {
    const CaptionFields f = readCaption(rule, caption, size);
    FieldWriter out(fields);
    if (f.trackNumber)
        out.put(FIELD_TRACK_NUMBER, *f.trackNumber);
    if (f.duration)
        out.put(FIELD_DURATION, *f.duration);
    if (f.title)
        out.put(FIELD_TITLE, *f.title);
    return out.written();
}
