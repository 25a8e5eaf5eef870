#include "ui/skin_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Colour = std::optional<uint32_t>;
constexpr std::nullopt_t kUnset = std::nullopt;

// A complete skin, one line per value.
const std::string kFull = "ffffff\n"   // 1 static text
                          "1\n"        // 2 panel
                          "00ff00\n"   // 3 tab text
                          "Verdana\n"  // 4 face
                          "-13\n"      // 5 height
                          "0\n"        // 6 angle
                          "700\n"      // 7 weight
                          "0\n"        // 8 style
                          "c0c0c0\n"   // 9 list text
                          "202020\n"   // 10 list
                          "0000ff\n"   // 11 edit text
                          "101010\n";  // 12 edit

// The first n lines of kFull.
std::string firstLines(int n) {
    size_t at = 0;
    for (int i = 0; i < n; ++i)
        at = kFull.find('\n', at) + 1;
    return kFull.substr(0, at);
}

std::string withCrLf(const std::string &text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

struct Colours {
    Colour staticText, tabText, listText, list, editText, edit;
};

Colours coloursOf(const SkinFile &s) {
    return {s.staticTextColour, s.tabTextColour, s.listTextColour, s.listColour, s.editTextColour, s.editColour};
}

void expectColours(const SkinFile &s, const Colours &want) {
    const Colours got = coloursOf(s);
    EXPECT_EQ(got.staticText, want.staticText);
    EXPECT_EQ(got.tabText, want.tabText);
    EXPECT_EQ(got.listText, want.listText);
    EXPECT_EQ(got.list, want.list);
    EXPECT_EQ(got.editText, want.editText);
    EXPECT_EQ(got.edit, want.edit);
}

} // namespace

TEST(SkinFile, CompleteFileGivesEveryValue) {
    for (const std::string &file : {kFull, withCrLf(kFull)}) {
        SkinFile s = parseSkinFile(file);
        expectColours(s, {0xffffff, 0x00ff00, 0xc0c0c0, 0x202020, 0x0000ff, 0x101010});
        EXPECT_EQ(s.panelEnabled, 1);
        ASSERT_TRUE(s.font);
        EXPECT_EQ(s.font->face, "Verdana");
        EXPECT_EQ(s.font->height, -13);
        EXPECT_EQ(s.font->angle, 0);
        EXPECT_EQ(s.font->weight, 700);
        EXPECT_FALSE(s.font->underline || s.font->italic || s.font->strikeOut);
        EXPECT_FALSE(s.endedAtLine9);
    }
}

// Where the file ends decides what is read and whether the skin counts as incomplete.
TEST(SkinFile, StopsWhereTheFileEnds) {
    constexpr uint32_t a = 0xffffff, b = 0x00ff00, c = 0xc0c0c0, d = 0x202020, e = 0x0000ff;
    struct Case {
        int lines;
        Colours colours;
        bool font;
        bool endedAtLine9;
    } cases[] = {
        {0, {kUnset, kUnset, kUnset, kUnset, kUnset, kUnset}, false, false},
        {1, {a, kUnset, kUnset, kUnset, kUnset, kUnset}, false, false},
        {3, {a, b, kUnset, kUnset, kUnset, kUnset}, false, false}, // right after line 3: no font, no complaint
        {4, {a, b, kUnset, kUnset, kUnset, kUnset}, false, true},
        {7, {a, b, kUnset, kUnset, kUnset, kUnset}, false, true},  // no line 8: fonts stay
        {8, {a, b, kUnset, kUnset, kUnset, kUnset}, true, true},   // line 9 missing
        {9, {a, b, c, kUnset, kUnset, kUnset}, true, false},       // lines 10-12 missing: no complaint
        {10, {a, b, c, d, kUnset, kUnset}, true, false},
        {11, {a, b, c, d, e, kUnset}, true, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.lines);
        SkinFile s = parseSkinFile(firstLines(k.lines));
        expectColours(s, k.colours);
        EXPECT_EQ(s.font.has_value(), k.font);
        EXPECT_EQ(s.endedAtLine9, k.endedAtLine9);
    }
    // The same ends without the last line end.
    SkinFile s = parseSkinFile("ff\n1\n00ff00");
    EXPECT_EQ(s.tabTextColour, 0x00ff00u);
    EXPECT_FALSE(s.endedAtLine9);
    s = parseSkinFile(firstLines(8) + "c0c0c0");
    EXPECT_EQ(s.listTextColour, 0xc0c0c0u);
    EXPECT_FALSE(s.endedAtLine9);
}

TEST(SkinFile, PanelFlagIsTheFirstCharacterMinusZero) {
    struct Case {
        const char *line2;
        std::optional<uint8_t> want;
    } cases[] = {
        {"0", 0}, {"1", 1}, {"0 panel off", 0}, {"9", 9}, {"x", static_cast<uint8_t>('x' - '0')},
        {" 0", static_cast<uint8_t>(' ' - '0')}, // the first character, even a space
        {"", std::nullopt},                      // an empty line gives nothing
        {"\r", std::nullopt},
    };
    for (const Case &c : cases) {
        SkinFile s = parseSkinFile("ff\n" + std::string(c.line2) + "\n00ff00\n");
        EXPECT_EQ(s.panelEnabled, c.want) << c.line2;
        EXPECT_EQ(s.tabTextColour, 0x00ff00u) << "line 3 stays line 3 after \"" << c.line2 << "\"";
    }
}

TEST(SkinFile, FontStyleBitsOfLine8) {
    struct Case {
        std::string line8;
        bool read, underline, italic, strikeOut;
    } cases[] = {
        {"0", true, false, false, false},  {"1", true, true, false, false}, {"2", true, false, true, false},
        {"3", true, true, true, false},    {"4", true, false, false, true}, {"7", true, true, true, true},
        {"a", true, true, false, false},   // 0x61: only bit 0
        {"", true, false, false, false},   // empty: a plain font
        {"\x80", false, false, false, false}, {"\xff", false, false, false, false}, // not ASCII: no font
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line8);
        SkinFile s = parseSkinFile(firstLines(7) + c.line8 + "\n" + "c0c0c0\n");
        ASSERT_EQ(s.font.has_value(), c.read);
        EXPECT_EQ(s.listTextColour, 0xc0c0c0u);
        if (!c.read)
            continue;
        EXPECT_EQ(s.font->underline, c.underline);
        EXPECT_EQ(s.font->italic, c.italic);
        EXPECT_EQ(s.font->strikeOut, c.strikeOut);
    }
}

TEST(SkinFile, HexadecimalColours) {
    struct Case {
        std::string line1;
        Colour want;
    } cases[] = {
        {"ff", 0xff},
        {"0xFF8000", 0xff8000},
        {"0Xab", 0xab},
        {"  \t12 34", 0x12},           // leading blanks skipped, the rest of the line dropped
        {"ffzz", 0xff},                // stops at the first non-digit
        {"+10", 0x10},
        {"-1", 0xffffffff},            // negated modulo 2^32, as strtoul does
        {"ffffffff", 0xffffffff},
        {"123456789", 0xffffffff},     // out of range saturates
        {"0x", 0},                     // the 0 is a number, the x the rest of the line
        {"0xg", 0},
        {"zz", kUnset},                // not a number: the field is left alone
        {"-", kUnset},
        {"0x10000000000000000ff", 0xffffffff},
    };
    for (const Case &c : cases) {
        SkinFile s = parseSkinFile(c.line1 + "\n1\n00ff00\n");
        EXPECT_EQ(s.staticTextColour, c.want) << c.line1;
        EXPECT_EQ(s.panelEnabled, 1) << c.line1;
    }
}

// "%x" skips line ends too: a blank line before a colour shifts the lines after it.
TEST(SkinFile, BlankLinesBeforeANumberAreSkipped) {
    SkinFile s = parseSkinFile("\n\nff\n1\n00ff00\n");
    EXPECT_EQ(s.staticTextColour, 0xffu);
    EXPECT_EQ(s.panelEnabled, 1);
    EXPECT_EQ(s.tabTextColour, 0x00ff00u);
}

TEST(SkinFile, DecimalFontValues) {
    struct Case {
        std::string value;
        int32_t want;
    } cases[] = {
        {"-13", -13},          {"+12", 12},          {"  400 normal", 400}, {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX}, {"-2147483648", INT32_MIN}, {"-99999999999", INT32_MIN},
        {"x", 0},              // not a number: stays at 0
    };
    for (const Case &c : cases) {
        SkinFile s = parseSkinFile("ff\n1\nff\nArial\n" + c.value + "\n" + c.value + "\n" + c.value + "\n0\n");
        ASSERT_TRUE(s.font) << c.value;
        EXPECT_EQ(s.font->height, c.want) << c.value;
        EXPECT_EQ(s.font->angle, c.want) << c.value;
        EXPECT_EQ(s.font->weight, c.want) << c.value;
    }
}

TEST(SkinFile, FaceNameIsTheWholeLineUpTo30Characters) {
    const std::string exact(30, 'F');
    struct Case {
        std::string line4, want;
    } cases[] = {
        {"Comic Sans MS", "Comic Sans MS"},
        {"  Tahoma  ", "  Tahoma  "},
        {"", ""},
        {exact, exact},
        {exact + "G", exact},
        {exact + "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG", exact}, // the rest of a long line is dropped
    };
    for (const Case &c : cases) {
        for (const char *end : {"\n", "\r\n"}) {
            SkinFile s = parseSkinFile("ff" + std::string(end) + "1" + end + "ff" + end + c.line4 + end + "-20" +
                                       end + "900" + end + "400" + end + "2" + end);
            ASSERT_TRUE(s.font) << c.line4;
            EXPECT_EQ(s.font->face, c.want);
            EXPECT_EQ(s.font->height, -20) << "line 5 after \"" << c.line4 << "\"";
            EXPECT_EQ(s.font->angle, 900);
            EXPECT_EQ(s.font->weight, 400);
            EXPECT_TRUE(s.font->italic);
        }
    }
}

TEST(SkinFile, NonNumbersLeaveTheirFieldsButNotTheLinesAfterThem) {
    SkinFile s = parseSkinFile("white\n0\ngrey\nArial\nbig\n0\nbold\n0\nnone\n202020\n???\n101010\nignored\n");
    expectColours(s, {kUnset, kUnset, kUnset, 0x202020, kUnset, 0x101010});
    EXPECT_EQ(s.panelEnabled, 0);
    ASSERT_TRUE(s.font);
    EXPECT_EQ(s.font->height, 0);
    EXPECT_EQ(s.font->weight, 0);
    EXPECT_FALSE(s.endedAtLine9);
}

TEST(SkinFile, WhateverFollowsLine12IsIgnored) {
    const char tail[] = "ffffff\nnot a skin value\n\0\x80\n";
    SkinFile s = parseSkinFile(kFull + std::string(tail, sizeof tail - 1));
    EXPECT_EQ(s.editColour, 0x101010u);
}
