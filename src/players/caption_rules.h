#pragma once
// Players that give away nothing but the caption of their main window: each
// reader takes the caption apart with a rule of its own.
#include "players/fields.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class CaptionRule { MediaPlayerClassic, RealPlayer, UltraPlayer, OneByOne, CrystalPlayer };

struct CaptionPlayer {
    int id; // position in the player combo
    CaptionRule rule;
    const char *windowClass; // FindWindowA, class only
    const char *name;        // field 9 once the window is found
    size_t versionSize;      // field 9's buffer
    const char *startLine;   // activity log, when detect finds the window
};

inline constexpr CaptionPlayer CAPTION_PLAYERS[] = {
    {10, CaptionRule::MediaPlayerClassic, "MediaPlayerClassicW", "Media Player Classic", 25,
     "Media Player Classic session started"},
    {11, CaptionRule::RealPlayer, "GeminiWindowClass", "RealPlayer", 15, "RealPlayer session started"},
    {15, CaptionRule::UltraPlayer, "UltraPlayerMainWindowClass88667", "UltraPlayer", 15,
     "UltraPlayer session started"},
    {16, CaptionRule::OneByOne, "1by1WndClass", "1by1 Player", 15, "1by1 player session started"},
    {17, CaptionRule::CrystalPlayer, "CrystalPlayerClass", "Crystal Player", 15, "Crystal Player session started"},
};

// The row of player id, or null.
const CaptionPlayer *captionPlayer(int id);

// GetWindowTextA's buffer: a caption is read up to 249 characters.
constexpr size_t CAPTION_READ_SIZE = 250;

// What a caption gives; a field without a value keeps its text. The views
// point into the caption.
template <typename Char> struct CaptionFieldsOf {
    std::optional<std::basic_string_view<Char>> title;       // field 4
    std::optional<std::basic_string_view<Char>> duration;    // field 0 (UltraPlayer)
    std::optional<std::basic_string_view<Char>> trackNumber; // field 10 (UltraPlayer)
};
using CaptionFields = CaptionFieldsOf<char>;
using WideCaptionFields = CaptionFieldsOf<char16_t>;

// The caption is the text up to its first NUL within size bytes, at most
// CAPTION_READ_SIZE - 1 of them.
CaptionFields readCaption(CaptionRule rule, const char *caption, size_t size);
// The same rule over the caption in UTF-16, up to its first NUL and at most
// CAPTION_READ_SIZE - 1 units.
WideCaptionFields readWideCaption(CaptionRule rule, std::u16string_view caption);
// Puts what the caption gives into the reader's fields, each cut to its
// buffer; returns the fields written (bit k for field k).
uint16_t applyCaption(CaptionRule rule, const char *caption, size_t size, const PlayerFieldBuffers &fields);
// After applyCaption of the same caption: what the wide caption gives, as the
// wide copies of those fields.
void keepWideCaption(CaptionRule rule, std::u16string_view caption, const PlayerFieldBuffers &fields);
