// The sample skins laid out with the program: chosen one after another in one
// run, each paints the window with its own picture and label colour, and
// leaves no complaint in the activity log.
#include "e2e/e2e.h"

#include "screen.h"
#include "test_paths.h"
#include "ui/skin_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace e2e;

namespace {

constexpr char kSettings[] = "Software\\Quorvel\\Settings";
constexpr int kKeepOnTop = 110;
constexpr int kNoSkin = 700;
constexpr POINT kFreeSpot = {50, 420}; // only the main window's background covers it

struct SampleSkin {
    std::string name;
    int command; // 700 + its place in the Skin menu
};

// The skin folders in the order the Skin menu lists them: the file system's.
std::vector<SampleSkin> skinsInMenuOrder() {
    std::vector<SampleSkin> skins;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(QUORVEL_DIST_DIR "\\Skins\\*.*", &entry);
    if (search == INVALID_HANDLE_VALUE)
        return skins;
    do {
        const std::string name = entry.cFileName;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
            skins.push_back({name, kNoSkin + 1 + static_cast<int>(skins.size())});
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return skins;
}

std::string skinFolder(const std::string &name) {
    return std::string(QUORVEL_DIST_DIR) + "\\Skins\\" + name + "\\";
}

SkinFile readSkinFile(const std::string &name) {
    std::string bytes;
    if (FILE *in = std::fopen((skinFolder(name) + "skin.qsk").c_str(), "rb")) {
        char block[512];
        for (size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;)
            bytes.append(block, n);
        std::fclose(in);
    }
    return parseSkinFile(bytes);
}

// The colour a tiled picture gives the main window's client point p; CLR_INVALID when it does not load.
COLORREF tiledPixel(const std::string &picture, POINT p) {
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, picture.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!bitmap)
        return CLR_INVALID;
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF colour = GetPixel(dc, p.x % info.bmWidth, p.y % info.bmHeight);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return colour;
}

bool similar(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

RECT rectIn(HWND control, HWND main) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

} // namespace

class SampleSkins : public E2E {};

TEST_F(SampleSkins, EachPaintsTheWindowWithItsPictureAndLabelColour) {
    const std::vector<SampleSkin> skins = skinsInMenuOrder();
    ASSERT_GE(skins.size(), 2u) << "no sample skins beside the program";
    seedSettings();
    writeDword(HKEY_CURRENT_USER, kSettings, "KeepOnTop", 1); // on top, so the screen shows it
    QuorvelApp app;
    startIdle(app);
    HWND main = app.mainWindow();
    const RECT keepOnTop = rectIn(app.mainControl(kKeepOnTop), main);

    for (const SampleSkin &skin : skins) {
        SCOPED_TRACE(skin.name);
        const SkinFile file = readSkinFile(skin.name);
        ASSERT_TRUE(file.staticTextColour);
        const COLORREF labels = *file.staticTextColour;
        const COLORREF background = tiledPixel(skinFolder(skin.name) + "back.bmp", kFreeSpot);
        ASSERT_NE(background, CLR_INVALID);

        app.command(skin.command);
        Screen shot(main);
        auto painted = [&] {
            shot = Screen(main);
            return shot.at(kFreeSpot) == background &&
                   shot.count(keepOnTop, [&](COLORREF c) { return similar(c, labels, 40); }) > 10;
        };
        EXPECT_TRUE(waitFor(painted, 5000));
        EXPECT_EQ(shot.at(kFreeSpot), background);
        EXPECT_GT(shot.count(keepOnTop, [&](COLORREF c) { return similar(c, labels, 40); }), 10);
    }
    const std::string log = app.logText();
    EXPECT_EQ(log.find("back.bmp is missing"), std::string::npos) << log;
    EXPECT_EQ(log.find("EOF: last loaded skin not complete!"), std::string::npos) << log;

    EXPECT_EQ(app.exitProgram(), 0);
    DWORD skinId = 0;
    EXPECT_TRUE(readDword(HKEY_CURRENT_USER, kSettings, "SkinId", skinId));
    EXPECT_EQ(skinId, static_cast<DWORD>(skins.back().command - kNoSkin));
}
