// The sample skins shipped under dist/Skins: each skin.qsk reads completely
// with the program's parser, and every text colour stands out from what it is
// drawn on (the pictures' colours come from res/skin_pictures.txt).
#include "ui/skin_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

const fs::path kSkins = fs::path(QUORVEL_SOURCE_DIR) / "dist" / "Skins";

std::string readFile(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A picture's two colours, as 0x00BBGGRR like the skin file's.
using Picture = std::pair<uint32_t, uint32_t>;

uint32_t fromHtmlColour(const std::string &text) {
    const unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
    return static_cast<uint32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// skin -> picture file name -> its colours.
std::map<std::string, std::map<std::string, Picture>> readPictureTable() {
    std::map<std::string, std::map<std::string, Picture>> table;
    std::istringstream in(readFile(fs::path(QUORVEL_SOURCE_DIR) / "res" / "skin_pictures.txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string skin, picture, pattern, base, ink;
        fields >> skin >> picture >> pattern >> base >> ink;
        table[skin][picture] = {fromHtmlColour(base), fromHtmlColour(ink)};
    }
    return table;
}

double luminance(uint32_t colour) {
    auto channel = [](uint32_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour & 0xFF) + 0.7152 * channel((colour >> 8) & 0xFF) +
           0.0722 * channel((colour >> 16) & 0xFF);
}

// The WCAG contrast ratio, 1 to 21; 4.5 is what normal-sized text needs.
double contrast(uint32_t a, uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double kReadable = 4.5;

// The file as the program would write what it read: equal to the file only
// when no value was missing and nothing on any line was left unread.
std::string canonical(const SkinFile &s) {
    char text[512];
    const SkinFont &f = *s.font;
    const int style = (f.underline ? 1 : 0) | (f.italic ? 2 : 0) | (f.strikeOut ? 4 : 0);
    std::snprintf(text, sizeof text, "%06x\n%d\n%06x\n%s\n%d\n%d\n%d\n%d\n%06x\n%06x\n%06x\n%06x\n",
                  *s.staticTextColour, *s.panelEnabled, *s.tabTextColour, f.face.c_str(), f.height, f.angle,
                  f.weight, style, *s.listTextColour, *s.listColour, *s.editTextColour, *s.editColour);
    return text;
}

} // namespace

TEST(SampleSkins, EveryFileReadsWholeAndItsTextsStandOut) {
    const auto pictures = readPictureTable();
    int skins = 0;
    for (const fs::directory_entry &entry : fs::directory_iterator(kSkins)) {
        ASSERT_TRUE(entry.is_directory()) << entry.path() << ": only skin folders belong in Skins";
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++skins;
        const std::string bytes = readFile(entry.path() / "skin.qsk");
        const SkinFile skin = parseSkinFile(bytes);
        ASSERT_TRUE(skin.staticTextColour && skin.panelEnabled && skin.tabTextColour && skin.font &&
                    skin.listTextColour && skin.listColour && skin.editTextColour && skin.editColour);
        EXPECT_FALSE(skin.endedAtLine9);
        EXPECT_EQ(canonical(skin), bytes);
        EXPECT_FALSE(skin.font->face.empty());
        EXPECT_EQ(skin.font->angle, 0);

        ASSERT_EQ(pictures.count(name), 1u) << "no pictures are drawn for this skin";
        const auto &drawn = pictures.at(name);
        ASSERT_EQ(drawn.count("back.bmp"), 1u);
        ASSERT_EQ(drawn.count("buton.bmp"), 1u);
        for (uint32_t background : {drawn.at("back.bmp").first, drawn.at("back.bmp").second})
            EXPECT_GE(contrast(*skin.staticTextColour, background), kReadable) << "labels";
        for (uint32_t tabs : {drawn.at("buton.bmp").first, drawn.at("buton.bmp").second})
            EXPECT_GE(contrast(*skin.tabTextColour, tabs), kReadable) << "tab captions";
        EXPECT_GE(contrast(*skin.listTextColour, *skin.listColour), kReadable) << "lists";
        EXPECT_GE(contrast(*skin.editTextColour, *skin.editColour), kReadable) << "edits";
    }
    EXPECT_GE(skins, 2);
    EXPECT_EQ(pictures.size(), static_cast<size_t>(skins)) << "pictures for a skin that does not exist";
}

TEST(SampleSkins, ContrastIsMeasuredAsWcagDoes) {
    EXPECT_NEAR(contrast(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(contrast(0x777777, 0x777777), 1.0, 1e-9);
    EXPECT_NEAR(contrast(0x767676, 0xFFFFFF), 4.54, 0.01); // the grey just dark enough on white
    EXPECT_EQ(fromHtmlColour("#102030"), 0x302010u);
}
