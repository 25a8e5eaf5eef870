#pragma once
// "skin.qsk": the colours, panel flag and font of a skin, one value a line.
//
//   1 static text colour (hex)    5 font height (decimal)    9 list text colour (hex)
//   2 panel flag (first char)     6 font angle (decimal)    10 list colour (hex)
//   3 tab text colour (hex)       7 font weight (decimal)   11 edit text colour (hex)
//   4 font face (whole line)      8 font style (first char) 12 edit colour (hex)
//
// Numbers are read as the C library's "%x" and "%d" read them: white space,
// line ends included, is skipped first; the rest of the value's line is then
// dropped. A value that is not a number leaves its field unset.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct SkinFont {
    std::string face; // at most kMaxFaceLength characters
    int32_t height = 0;
    int32_t angle = 0; // escapement and orientation, tenths of a degree
    int32_t weight = 0;
    bool underline = false; // bit 0 of line 8's character
    bool italic = false;    // bit 1
    bool strikeOut = false; // bit 2
};

// What one file gives; an unset field keeps the skin state's current value.
struct SkinFile {
    std::optional<uint32_t> staticTextColour;
    std::optional<uint8_t> panelEnabled; // line 2's character minus '0'
    std::optional<uint32_t> tabTextColour;
    std::optional<SkinFont> font; // set when line 8 was read
    std::optional<uint32_t> listTextColour;
    std::optional<uint32_t> listColour;
    std::optional<uint32_t> editTextColour;
    std::optional<uint32_t> editColour;
    // The file ended where line 9 should be: the skin is incomplete.
    bool endedAtLine9 = false;
};

constexpr size_t kMaxFaceLength = 30;

// Reads a whole file. Lines end with LF or CR LF. Reading stops when the file
// ends right after line 3 (no font), where line 9 should be, or within
// lines 10 to 12. A face name longer than kMaxFaceLength is cut there and
// the rest of its line dropped. A line 2 or 8 that is empty gives no
// character: line 2 then leaves the panel flag unset, and line 8 counts as
// read with no style bits. A line 8 whose character is not ASCII is not read.
SkinFile parseSkinFile(std::string_view bytes);
