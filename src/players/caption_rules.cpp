#include "players/caption_rules.h"

#include "players/player_text.h"

#include <algorithm>

namespace {

// The rules read only ASCII marks, so they read a caption in either width alike.
template <typename Char> using View = std::basic_string_view<Char>;
template <typename Char> constexpr size_t npos = View<Char>::npos;

// The text after the first c, or nothing without one.
template <typename Char> std::optional<View<Char>> afterFirst(View<Char> text, char c) {
    const size_t at = text.find(static_cast<Char>(c));
    if (at == npos<Char>)
        return std::nullopt;
    return text.substr(at + 1);
}

// "song.mp3 - Media Player Classic": five characters before the last '-' drop
// the blank and a three-letter extension.
template <typename Char> CaptionFieldsOf<Char> mediaPlayerClassic(View<Char> caption) {
    CaptionFieldsOf<Char> f;
    const size_t dash = caption.rfind(static_cast<Char>('-'));
    if (dash == npos<Char>)
        return f;
    f.title = dash >= 5 ? caption.substr(0, dash - 5) : caption;
    return f;
}

// "RealPlayer: Radio": everything after the first ':', blank included.
template <typename Char> CaptionFieldsOf<Char> realPlayer(View<Char> caption) {
    CaptionFieldsOf<Char> f;
    f.title = afterFirst(caption, ':');
    return f;
}

// A full path: the file name without its extension. No folder, no title.
template <typename Char> CaptionFieldsOf<Char> crystalPlayer(View<Char> caption) {
    CaptionFieldsOf<Char> f;
    View<Char> file;
    if (!afterLast(caption, static_cast<Char>('\\'), file)) {
        f.title = View<Char>();
        return f;
    }
    const size_t dot = file.rfind(static_cast<Char>('.'));
    if (dot != npos<Char>)
        f.title = file.substr(0, dot);
    return f;
}

// "03 - Song.mp3" is a title; "003 Song.mp3" starts with a track number that
// ends at the first blank.
template <typename Char> CaptionFieldsOf<Char> oneByOne(View<Char> caption) {
    CaptionFieldsOf<Char> f;
    const View<Char> text = cutAtLast(caption, static_cast<Char>('.'));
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
template <typename Char> CaptionFieldsOf<Char> ultraPlayer(View<Char> caption) {
    CaptionFieldsOf<Char> f;
    View<Char> rest = caption;
    const size_t dot = caption.find(static_cast<Char>('.'));
    if (dot != npos<Char>) {
        f.trackNumber = caption.substr(0, dot);
        rest = caption.substr(dot + 1);
    }
    const size_t close = rest.rfind(static_cast<Char>(')'));
    if (close == npos<Char>)
        return f;
    rest = rest.substr(0, close);
    const size_t open = rest.rfind(static_cast<Char>('('));
    if (open == npos<Char>)
        return f;
    f.duration = rest.substr(open + 1);
    // The blank before the '(' goes; a '(' that opens the text has none.
    f.title = rest.substr(0, open > 0 ? open - 1 : 0);
    return f;
}

template <typename Char> CaptionFieldsOf<Char> readWith(CaptionRule rule, View<Char> text) {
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

} // namespace

const CaptionPlayer *captionPlayer(int id) {
    for (const auto &row : CAPTION_PLAYERS)
        if (row.id == id)
            return &row;
    return nullptr;
}

CaptionFields readCaption(CaptionRule rule, const char *caption, size_t size) {
    return readWith(rule, textUpToNul(caption, size < CAPTION_READ_SIZE ? size : CAPTION_READ_SIZE - 1));
}

WideCaptionFields readWideCaption(CaptionRule rule, std::u16string_view caption) {
    const size_t nul = caption.find(u'\0');
    return readWith(rule, caption.substr(0, std::min(nul, CAPTION_READ_SIZE - 1)));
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

void keepWideCaption(CaptionRule rule, std::u16string_view caption, const PlayerFieldBuffers &fields) {
    const WideCaptionFields f = readWideCaption(rule, caption);
    FieldWriter out(fields);
    if (f.trackNumber)
        out.keepWide(FIELD_TRACK_NUMBER, *f.trackNumber);
    if (f.duration)
        out.keepWide(FIELD_DURATION, *f.duration);
    if (f.title)
        out.keepWide(FIELD_TITLE, *f.title);
}
