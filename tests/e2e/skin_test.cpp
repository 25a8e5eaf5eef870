// Skins and painting from outside: what the main window shows on the screen
// with no skin and with skins made here in a copy of the program's folder,
// and what the skin choice leaves in the registry and the activity log.
// With QUORVEL_SCREENSHOTS set to a folder, the pages are saved there too.
#include "e2e/e2e.h"

#include "screen.h"
#include "test_paths.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace e2e;

namespace {

constexpr char kSettings[] = "Software\\Quorvel\\Settings";
constexpr int kKeepOnTop = 110, kHelpLink = 111, kTabs = 112;
constexpr int kSetPs = 4, kRunState = 13, kStatusBox = 33; // status page
constexpr int kClosedPms = 11;                                // robot page
constexpr int kWinampPause = 3;                               // options page
constexpr int kLogEdit = 2, kLogTitle = 1;                    // log page
constexpr int kNoSkin = 700, kFirstSkin = 701;

constexpr COLORREF kPanel = RGB(226, 232, 239); // the panel colour of a first run


bool similar(COLORREF a, COLORREF b, int tolerance = 12) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}
std::function<bool(COLORREF)> like(COLORREF c, int tolerance = 12) {
    return [=](COLORREF p) { return similar(p, c, tolerance); };
}
bool dark(COLORREF c) {
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 240;
}

// How far right of r's left edge the pixels that pass the test reach; -1 when none does.
int reach(const Screen &s, const RECT &r, const std::function<bool(COLORREF)> &test) {
    for (int x = r.right - 1; x >= r.left; --x)
        for (int y = r.top; y < r.bottom; ++y)
            if (test(s.at({x, y})))
                return x - r.left;
    return -1;
}

// A control's rectangle in the main window's client coordinates.
RECT rectIn(HWND control, HWND main) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

POINT pointIn(HWND window, HWND main, int x, int y) {
    POINT p = {x, y};
    MapWindowPoints(window, main, &p, 1);
    return p;
}

// Where tab n of the strip is, in the main window's client coordinates.
RECT tabRect(HWND tabs, HWND main, int n) {
    std::vector<char> bytes = remoteRead(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(n), sizeof(RECT));
    RECT r = {};
    if (bytes.size() == sizeof r)
        std::memcpy(&r, bytes.data(), sizeof r);
    MapWindowPoints(tabs, main, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

// The middle of a tab, where its centred label is and its frame is not.
RECT labelBand(RECT tab) {
    const int w = tab.right - tab.left;
    return {tab.left + w * 3 / 10, tab.top + 4, tab.left + w * 6 / 10, tab.bottom - 2};
}

// Waits until the screen shows what test looks for, then gives the last picture.
Screen waitScreen(HWND main, const std::function<bool(const Screen &)> &test, DWORD timeoutMs = 5000) {
    Screen shot(main);
    waitFor(
        [&] {
            shot = Screen(main);
            return test(shot);
        },
        timeoutMs);
    return shot;
}

void repaint(HWND main) {
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void showPage(QuorvelApp &app, int n) {
    for (int k = 0; k < 4; ++k)
        ShowWindow(app.page(k), k == n ? SW_SHOW : SW_HIDE);
    SendMessageA(app.mainControl(kTabs), TCM_SETCURSEL, static_cast<WPARAM>(n), 0);
    repaint(app.mainWindow());
}

// Saves the main window from its menu bar down as <QUORVEL_SCREENSHOTS>\<name>.bmp
// when asked to. (Without a window manager the caption is not the program's to draw.)
void screenshot(HWND main, const std::string &name) {
    const char *dir = std::getenv("QUORVEL_SCREENSHOTS");
    if (!dir)
        return;
    repaint(main);
    Sleep(700);
    RECT r;
    GetWindowRect(main, &r);
    POINT client = {0, 0};
    ClientToScreen(main, &client);
    const int top = client.y - GetSystemMetrics(SM_CYMENU) - 1;
    Screen(r.left, top, r.right - r.left, r.bottom - top).save(std::string(dir) + "\\" + name + ".bmp");
}

void screenshotPages(QuorvelApp &app, const std::string &prefix) {
    if (!std::getenv("QUORVEL_SCREENSHOTS"))
        return;
    for (int n = 3; n >= 0; --n) {
        showPage(app, n);
        screenshot(app.mainWindow(), prefix + "-page-" + std::to_string(n));
    }
}

// The tab strip's own background: the band above a tab that is not selected.
POINT stripSpot(HWND tabs, HWND main) {
    const RECT r = tabRect(tabs, main, 1);
    return {(r.left + r.right) / 2, r.top - 1};
}

// ---- A copy of the program with skins beside it -----------------------------

struct SkinColours {
    COLORREF background = RGB(40, 40, 90);
    COLORREF tabs = RGB(90, 40, 40);
};

void writeSolidBitmap(const std::string &path, COLORREF colour) {
    constexpr int kSide = 8;
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = kSide;
    info.biHeight = kSide;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    const int stride = kSide * 3; // already a multiple of 4
    std::vector<unsigned char> pixels;
    for (int i = 0; i < kSide * kSide; ++i) {
        pixels.push_back(GetBValue(colour));
        pixels.push_back(GetGValue(colour));
        pixels.push_back(GetRValue(colour));
    }
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(stride * kSide);
    FILE *out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr) << path;
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info, sizeof info, 1, out);
    std::fwrite(pixels.data(), 1, pixels.size(), out);
    std::fclose(out);
}

void writeText(const std::string &path, const std::string &text) {
    FILE *out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
}

void removeTree(const std::string &folder) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = entry.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string path = folder + "\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(path);
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(search, &entry));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

// "<temp>\quorvel-skins": quorvel.exe, its language files, the Trillian bridge and one skin,
// "Dark", whose files each test writes as it needs them.
class ProgramCopy {
public:
    ProgramCopy() {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        folder_ = std::string(temp) + "quorvel-skins";
        removeTree(folder_);
        CreateDirectoryA(folder_.c_str(), nullptr);
        exe_ = folder_ + "\\quorvel.exe";
        CopyFileA(QUORVEL_EXE, exe_.c_str(), FALSE);
        CopyFileA(QUORVEL_DOUBLES_DIR "\\Ostrevan.dll", (folder_ + "\\Ostrevan.dll").c_str(), FALSE);
        CreateDirectoryA((folder_ + "\\lang").c_str(), nullptr);
        WIN32_FIND_DATAA entry;
        const std::string lang = std::string(QUORVEL_DIST_DIR) + "\\lang\\";
        HANDLE search = FindFirstFileA((lang + "*.lng").c_str(), &entry);
        if (search != INVALID_HANDLE_VALUE) {
            do
                CopyFileA((lang + entry.cFileName).c_str(), (folder_ + "\\lang\\" + entry.cFileName).c_str(), FALSE);
            while (FindNextFileA(search, &entry));
            FindClose(search);
        }
        CreateDirectoryA((folder_ + "\\Skins").c_str(), nullptr);
        CreateDirectoryA(skin().c_str(), nullptr);
    }
    ~ProgramCopy() { removeTree(folder_); }

    const std::string &exe() const { return exe_; }
    std::string skin() const { return folder_ + "\\Skins\\Dark"; }

    void writeSkinFile(const std::string &text) const { writeText(skin() + "\\skin.qsk", text); }
    void writePictures(const SkinColours &c) const {
        writeSolidBitmap(skin() + "\\back.bmp", c.background);
        writeSolidBitmap(skin() + "\\buton.bmp", c.tabs);
    }
    void removeFile(const char *name) const { DeleteFileA((skin() + "\\" + name).c_str()); }

private:
    std::string folder_, exe_;
};

// Colours are 0x00BBGGRR: yellow statics, green tab captions, white on dark
// grey lists, yellow on dark blue edits.
const char kDarkSkin[] = "00ffff\n"
                         "1\n"
                         "00ff00\n"
                         "Tahoma\n"
                         "-12\n"
                         "0\n"
                         "700\n"
                         "0\n"
                         "ffffff\n"
                         "202020\n"
                         "00ffff\n"
                         "400000\n";
constexpr COLORREF kYellow = RGB(255, 255, 0), kGreen = RGB(0, 255, 0);
constexpr COLORREF kListBack = RGB(32, 32, 32), kEditBack = RGB(0, 0, 64);

// A spot of the main window that only its background covers.
constexpr POINT kFreeSpot = {50, 420};

// Two spots of the status panel that no control covers, in page coordinates.
constexpr POINT kPanelSpots[] = {{475, 133}, {440, 95}}; // beside the preview row, and above it

int countIn(const Screen &s, const RECT &r, COLORREF c, int tolerance = 12) {
    return s.count(r, like(c, tolerance));
}

bool logHas(const QuorvelApp &app, const std::string &line) {
    return app.logText().find(line) != std::string::npos;
}

size_t occurrences(const std::string &text, const std::string &line) {
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}

// On top of other windows, so the screen shows it; seeded so start-up asks nothing.
class Skins : public E2E {
protected:
    void SetUp() override {
        E2E::SetUp();
        seedSettings();
        writeDword(HKEY_CURRENT_USER, kSettings, "KeepOnTop", 1);
    }
    // Starts the copy of the program that has the skin beside it.
    void startCopy(QuorvelApp &app) {
        ASSERT_TRUE(app.start("", copy.exe()));
        ASSERT_TRUE(app.waitIdle()) << "Quorvel did not finish starting";
    }
    void writeDarkSkin() {
        copy.writeSkinFile(kDarkSkin);
        copy.writePictures(colours);
    }

    ProgramCopy copy;
    const SkinColours colours;
};

} // namespace

// ---- No skin -------------------------------------------------------------

TEST_F(Skins, WithoutASkinTheTabsHelpLinkPanelAndRunningLineAreDrawn) {
    QuorvelApp app;
    startIdle(app);
    HWND main = app.mainWindow();
    HWND status = app.page(0);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF linkColour = GetSysColor(COLOR_BTNTEXT) >> 1;

    const RECT link = rectIn(app.mainControl(kHelpLink), main);
    HWND tabs = app.mainControl(kTabs);
    auto labelsDrawn = [&](const Screen &s) {
        for (int n = 0; n < 4; ++n)
            if (s.count(labelBand(tabRect(tabs, main, n)), dark) <= 5)
                return false;
        return true;
    };
    // A loaded machine may paint the tab strip after the rest of the window.
    Screen shot = waitScreen(main, [&](const Screen &s) {
        return s.at(kFreeSpot) == face && countIn(s, link, linkColour, 0) > 10 && labelsDrawn(s);
    });
    EXPECT_EQ(shot.at(kFreeSpot), face);

    // The help link in its colour over a one-pixel shadow of the inverse colour.
    EXPECT_GT(countIn(shot, link, linkColour, 0), 10);
    EXPECT_GT(countIn(shot, link, ~linkColour & 0xFFFFFF, 0), 10);

    // Every tab shows its label.
    for (int n = 0; n < 4; ++n)
        EXPECT_GT(shot.count(labelBand(tabRect(tabs, main, n)), dark), 5) << "tab " << n;

    // Personal status mode: the panel, and the running line in blue while publishing.
    click(app.control(0, kSetPs));
    const RECT running = rectIn(app.control(0, kRunState), main);
    const POINT panelSpots[] = {pointIn(status, main, kPanelSpots[0].x, kPanelSpots[0].y),
                                pointIn(status, main, kPanelSpots[1].x, kPanelSpots[1].y)};
    shot = waitScreen(main, [&](const Screen &s) {
        return countIn(s, running, RGB(0, 0, 255), 60) > 10 && s.at(panelSpots[0]) == kPanel &&
               s.at(panelSpots[1]) == kPanel;
    });
    EXPECT_GT(countIn(shot, running, RGB(0, 0, 255), 60), 10);
    for (POINT spot : panelSpots)
        EXPECT_EQ(shot.at(spot), kPanel);
    screenshot(main, "noskin-status-personal");

    // An edit of the template stops publishing: the line turns red.
    setText(app.control(0, kStatusBox), "%mT%");
    shot = waitScreen(main, [&](const Screen &s) {
        return countIn(s, running, RGB(255, 0, 0), 60) > 10 && countIn(s, running, RGB(0, 0, 255), 60) == 0;
    });
    EXPECT_GT(countIn(shot, running, RGB(255, 0, 0), 60), 10);
    EXPECT_EQ(countIn(shot, running, RGB(0, 0, 255), 60), 0);

    screenshotPages(app, "noskin");

    // The emoticon menu items are measured by the main window; other owner-drawn items are not.
    MEASUREITEMSTRUCT item = {};
    item.CtlType = ODT_MENU;
    item.itemID = 600;
    EXPECT_EQ(SendMessageA(main, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&item)), TRUE);
    EXPECT_EQ(item.itemWidth, 65u); // 40 and 5 for each letter of "Smile"
    EXPECT_EQ(item.itemHeight, 22u);
    item.itemID = 623; // "Rolling on the Floor Laughing"
    EXPECT_EQ(SendMessageA(main, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&item)), TRUE);
    EXPECT_EQ(item.itemWidth, 185u);
    item = {};
    item.CtlType = ODT_LISTBOX;
    item.CtlID = 5;
    EXPECT_EQ(SendMessageA(main, WM_MEASUREITEM, 5, reinterpret_cast<LPARAM>(&item)), TRUE);
    EXPECT_EQ(item.itemHeight, 0u);

    EXPECT_EQ(app.exitProgram(), 0);
    DWORD skinId = 99;
    EXPECT_TRUE(readDword(HKEY_CURRENT_USER, kSettings, "SkinId", skinId));
    EXPECT_EQ(skinId, 0u);
}

// ---- A skin --------------------------------------------------------------

TEST_F(Skins, ASkinRecoloursEveryPageAndNoneRestoresTheSystemLook) {
    writeDarkSkin();
    QuorvelApp app;
    startCopy(app);
    HWND main = app.mainWindow();
    HWND status = app.page(0);
    HWND tabs = app.mainControl(kTabs);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const RECT keepOnTop = rectIn(app.mainControl(kKeepOnTop), main);
    Screen shot =
        waitScreen(main, [&](const Screen &s) { return s.at(kFreeSpot) == face && reach(s, keepOnTop, dark) > 20; });
    const int guiFontReach = reach(shot, keepOnTop, dark); // how wide the GUI font writes its label
    EXPECT_GT(guiFontReach, 20);
    click(app.control(0, kSetPs));

    app.command(kFirstSkin);
    const POINT panelSpots[] = {pointIn(status, main, kPanelSpots[0].x, kPanelSpots[0].y),
                                pointIn(status, main, kPanelSpots[1].x, kPanelSpots[1].y)};
    shot = waitScreen(main, [&](const Screen &s) {
        return s.at(kFreeSpot) == colours.background && s.at(panelSpots[0]) == kPanel &&
               s.at(panelSpots[1]) == kPanel && countIn(s, keepOnTop, kYellow) > 10;
    });
    EXPECT_EQ(shot.at(kFreeSpot), colours.background);
    EXPECT_EQ(shot.at(stripSpot(tabs, main)), colours.tabs);
    EXPECT_GT(countIn(shot, keepOnTop, kYellow), 10);
    // The skin's bold font writes the same label wider.
    EXPECT_GT(reach(shot, keepOnTop, like(kYellow, 60)), guiFontReach + 4);
    for (int n = 0; n < 4; ++n)
        EXPECT_GT(countIn(shot, labelBand(tabRect(tabs, main, n)), kGreen, 60), 5) << "tab " << n;

    // The panel stays, and the radio button on it takes the inverse of its colour.
    for (POINT spot : panelSpots)
        EXPECT_EQ(shot.at(spot), kPanel);
    EXPECT_GT(countIn(shot, rectIn(app.control(0, kSetPs), main), ~kPanel & 0xFFFFFF, 40), 5);

    screenshotPages(app, "skin");

    showPage(app, 1); // lists
    const RECT list = rectIn(app.control(1, kClosedPms), main);
    const POINT inList = {(list.left + list.right) / 2, list.bottom - 8};
    shot = waitScreen(main, [&](const Screen &s) { return s.at(inList) == kListBack; });
    EXPECT_EQ(shot.at(inList), kListBack);

    showPage(app, 2); // edits
    const RECT edit = rectIn(app.control(2, kWinampPause), main);
    const POINT inEdit = {edit.right - 6, (edit.top + edit.bottom) / 2};
    shot = waitScreen(main,
                      [&](const Screen &s) { return s.at(inEdit) == kEditBack && countIn(s, edit, kYellow) > 5; });
    EXPECT_EQ(shot.at(inEdit), kEditBack);
    EXPECT_GT(countIn(shot, edit, kYellow), 5);

    showPage(app, 3); // the log keeps its own colours
    const RECT logEdit = rectIn(app.control(3, kLogEdit), main);
    const RECT logTitle = rectIn(app.control(3, kLogTitle), main);
    const POINT inLog = {logEdit.right - 30, logEdit.bottom - 10};
    shot = waitScreen(main, [&](const Screen &s) { return countIn(s, logTitle, kYellow) > 5 && s.at(inLog) == 0; });
    EXPECT_GT(countIn(shot, logTitle, kYellow), 5);
    EXPECT_EQ(shot.at(inLog), RGB(0, 0, 0));

    // A skin without the panel: the background shows where it was, also behind the running line.
    showPage(app, 0);
    copy.writeSkinFile(std::string(kDarkSkin).replace(7, 1, "0"));
    app.command(kFirstSkin);
    const POINT panelSpot = panelSpots[0];
    const RECT running = rectIn(app.control(0, kRunState), main);
    shot = waitScreen(main, [&](const Screen &s) {
        return s.at(panelSpot) == colours.background && countIn(s, running, colours.background, 0) > 100 &&
               countIn(s, rectIn(app.control(0, kSetPs), main), kYellow) > 5;
    });
    EXPECT_EQ(shot.at(panelSpot), colours.background);
    EXPECT_GT(countIn(shot, running, colours.background, 0), 100);
    EXPECT_EQ(countIn(shot, running, kPanel, 0), 0);
    EXPECT_GT(countIn(shot, rectIn(app.control(0, kSetPs), main), kYellow), 5);
    screenshot(main, "skin-nopanel-status");

    // "None": system colours, the GUI font, the panel.
    app.command(kNoSkin);
    shot = waitScreen(main, [&](const Screen &s) {
        return s.at(kFreeSpot) == face && s.at(panelSpot) == kPanel && s.at(stripSpot(tabs, main)) == face &&
               reach(s, keepOnTop, dark) == guiFontReach;
    });
    EXPECT_EQ(shot.at(kFreeSpot), face);
    EXPECT_EQ(shot.at(panelSpot), kPanel);
    EXPECT_EQ(shot.at(stripSpot(tabs, main)), face);
    EXPECT_EQ(countIn(shot, keepOnTop, kYellow), 0);
    EXPECT_EQ(reach(shot, keepOnTop, dark), guiFontReach);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(countIn(shot, labelBand(tabRect(tabs, main, n)), kGreen, 60), 0) << "tab " << n;
    EXPECT_EQ(app.exitProgram(), 0);
}

TEST_F(Skins, TheChosenSkinIsSavedAndAppliedAtTheNextStart) {
    writeDarkSkin();
    {
        QuorvelApp app;
        startCopy(app);
        app.command(kFirstSkin);
        EXPECT_EQ(app.exitProgram(), 0);
    }
    DWORD skinId = 0;
    EXPECT_TRUE(readDword(HKEY_CURRENT_USER, kSettings, "SkinId", skinId));
    EXPECT_EQ(skinId, 1u);
    {
        QuorvelApp app;
        startCopy(app);
        Screen shot =
            waitScreen(app.mainWindow(), [&](const Screen &s) { return s.at(kFreeSpot) == colours.background; });
        EXPECT_EQ(shot.at(kFreeSpot), colours.background);
        EXPECT_FALSE(logHas(app, "back.bmp is missing"));
        EXPECT_EQ(app.exitProgram(), 0);
    }

    // A position beyond the skin list applies no skin.
    writeDword(HKEY_CURRENT_USER, kSettings, "SkinId", 3);
    {
        QuorvelApp app;
        startCopy(app);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        Screen shot = waitScreen(app.mainWindow(), [&](const Screen &s) { return s.at(kFreeSpot) == face; });
        EXPECT_EQ(shot.at(kFreeSpot), face);
        EXPECT_EQ(app.exitProgram(), 0);
    }
    EXPECT_TRUE(readDword(HKEY_CURRENT_USER, kSettings, "SkinId", skinId));
    EXPECT_EQ(skinId, 0u);
}

TEST_F(Skins, MissingPicturesAndShortSkinFilesAreLogged) {
    std::string eightLines = kDarkSkin;
    eightLines.resize(eightLines.find("ffffff\n")); // ends after line 8
    copy.writeSkinFile(eightLines);
    QuorvelApp app;
    startCopy(app);
    HWND main = app.mainWindow();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);

    app.command(kFirstSkin);
    EXPECT_TRUE(logHas(app, "back.bmp is missing"));
    EXPECT_TRUE(logHas(app, "EOF: last loaded skin not complete!"));
    // The system background, and the tab strip takes the background.
    const RECT keepOnTop = rectIn(app.mainControl(kKeepOnTop), main);
    const POINT strip = stripSpot(app.mainControl(kTabs), main);
    Screen shot = waitScreen(main, [&](const Screen &s) {
        return countIn(s, keepOnTop, kYellow) > 10 && s.at(kFreeSpot) == face && s.at(strip) == face;
    });
    EXPECT_EQ(shot.at(kFreeSpot), face);
    EXPECT_EQ(shot.at(strip), face);

    // Ending right after line 3, or in lines 10 to 12: no complaint.
    std::string threeLines = kDarkSkin;
    threeLines.resize(threeLines.find("Tahoma"));
    const std::string elevenLines = std::string(kDarkSkin).substr(0, std::string(kDarkSkin).find("400000"));
    for (const std::string &file : {threeLines, elevenLines}) {
        copy.writeSkinFile(file);
        app.command(kFirstSkin);
        EXPECT_EQ(occurrences(app.logText(), "EOF: last loaded skin not complete!"), 1u);
    }
    EXPECT_EQ(occurrences(app.logText(), "back.bmp is missing"), 3u);
    EXPECT_EQ(app.exitProgram(), 0);
}
