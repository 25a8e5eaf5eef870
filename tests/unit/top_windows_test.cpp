#include "base/top_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// A desktop that counts what is read of it, as each read would be a round
// trip to the window system.
struct FakeDesktop {
    struct Window {
        WindowId id;
        std::string windowClass, title;
    };
    std::vector<Window> windows;
    int lists = 0;
    std::map<WindowId, int> classReads, titleReads;

    WindowSource source() {
        return {[this] {
                    ++lists;
                    std::vector<WindowId> ids;
                    for (const Window &w : windows)
                        ids.push_back(w.id);
                    return ids;
                },
                [this](WindowId id) {
                    ++classReads[id];
                    return find(id).windowClass;
                },
                [this](WindowId id) {
                    ++titleReads[id];
                    return find(id).title;
                }};
    }
    Window &find(WindowId id) {
        for (Window &w : windows)
            if (w.id == id)
                return w;
        ADD_FAILURE() << "read of a window not listed: " << id;
        return windows.front();
    }
    int allTitleReads() const {
        int n = 0;
        for (const auto &read : titleReads)
            n += read.second;
        return n;
    }
};

} // namespace

TEST(TopWindows, OneListATickClassesOnceTitlesOnlyWhenAsked) {
    FakeDesktop desktop;
    desktop.windows = {{1, "Shell_TrayWnd", ""}, {2, "IMClass", "bob - Instant Message"}, {3, "TApp", "Zoom Player"}};
    CTopWindows windows(desktop.source());
    {
        const CTopWindows::Tick tick(windows);
        EXPECT_EQ(windows.ofClass("IMClass"), std::vector<WindowId>{2});
        EXPECT_FALSE(windows.has("Winamp v1.x", nullptr));
        EXPECT_FALSE(windows.has("BSPlayer", nullptr));
        EXPECT_EQ(desktop.allTitleReads(), 0) << "class questions read no title";
        EXPECT_TRUE(windows.has(nullptr, "Zoom Player"));
        EXPECT_FALSE(windows.has(nullptr, "Untitled - Juke"));
        EXPECT_FALSE(windows.has("COWON Jet-Audio Remocon Class", "Jet-Audio Remote Control"));
    }
    EXPECT_EQ(desktop.lists, 1);
    for (WindowId id : {1, 2, 3}) {
        EXPECT_EQ(desktop.classReads[id], 1) << id;
        EXPECT_EQ(desktop.titleReads[id], 1) << id << ": two title questions, one read";
    }

    // The next tick lists again and rereads the titles a question needs, but
    // no class: a window keeps its class for its life.
    desktop.windows[0].title = "Zoom Player";
    desktop.windows.erase(desktop.windows.begin() + 2);
    {
        const CTopWindows::Tick tick(windows);
        EXPECT_TRUE(windows.has(nullptr, "zoom player"));
    }
    EXPECT_EQ(desktop.lists, 2);
    EXPECT_EQ(desktop.classReads[1], 1);
    EXPECT_EQ(desktop.titleReads[1], 2);
}

TEST(TopWindows, WindowsOpenedLaterAreSeenByTheNextListing) {
    FakeDesktop desktop;
    desktop.windows = {{7, "Shell_TrayWnd", ""}};
    CTopWindows windows(desktop.source());
    {
        const CTopWindows::Tick tick(windows);
        EXPECT_FALSE(windows.has("PlayerCanvas", nullptr));
        desktop.windows.push_back({8, "PlayerCanvas", "QCD"}); // opened during the tick
        EXPECT_FALSE(windows.has("PlayerCanvas", nullptr)) << "one list for the whole tick";
    }
    {
        const CTopWindows::Tick tick(windows);
        EXPECT_TRUE(windows.has("PlayerCanvas", nullptr));
    }
    // Outside a tick every question lists the windows as they are now.
    desktop.windows.push_back({9, "IMClass", "ann"});
    EXPECT_EQ(windows.ofClass("IMClass"), std::vector<WindowId>{9});
    desktop.windows.push_back({10, "IMClass", "cid"});
    EXPECT_EQ(windows.ofClass("IMClass"), (std::vector<WindowId>{9, 10}));
    EXPECT_EQ(desktop.classReads[8], 1);
    // A window that went away is forgotten: a later one given its number is read anew.
    desktop.windows = {};
    EXPECT_FALSE(windows.has("PlayerCanvas", nullptr));
    desktop.windows = {{8, "BSPlayer", ""}};
    EXPECT_FALSE(windows.has("PlayerCanvas", nullptr));
    EXPECT_TRUE(windows.has("BSPlayer", nullptr));
}

TEST(TopWindows, MatchesAsTheWindowManagerCompares) {
    struct Case {
        const char *windowClass, *title; // the window's
        const char *wantClass, *wantTitle;
        bool found;
    } cases[] = {
        {"Winamp v1.x", "Winamp", "Winamp v1.x", nullptr, true},
        {"WINAMP V1.X", "", "winamp v1.x", nullptr, true},
        {"Winamp v1.x2", "", "Winamp v1.x", nullptr, false},
        {"Winamp v1.", "", "Winamp v1.x", nullptr, false},
        {"TApp", "Zoom Player", nullptr, "ZOOM PLAYER", true},
        {"TApp", "Zoom Player - movie.avi", nullptr, "Zoom Player", false},
        {"TApp", "Zoom", nullptr, "Zoom Player", false},
        {"TApp", "", nullptr, "", true},
        {"COWON Jet-Audio Remocon Class", "Jet-Audio Remote Control", "COWON Jet-Audio Remocon Class",
         "Jet-Audio Remote Control", true},
        {"Other", "Jet-Audio Remote Control", "COWON Jet-Audio Remocon Class", "Jet-Audio Remote Control", false},
        {"COWON Jet-Audio Remocon Class", "Jet-Audio", "COWON Jet-Audio Remocon Class", "Jet-Audio Remote Control",
         false},
        {"\xC9t\xE9", "", "\xE9t\xE9", nullptr, false}, // beyond ASCII, letters are not folded
    };
    for (const Case &c : cases) {
        FakeDesktop desktop;
        desktop.windows = {{1, c.windowClass, c.title}};
        CTopWindows windows(desktop.source());
        EXPECT_EQ(windows.has(c.wantClass, c.wantTitle), c.found)
            << c.windowClass << " / " << c.title << " for " << (c.wantClass ? c.wantClass : "(any)") << " / "
            << (c.wantTitle ? c.wantTitle : "(any)");
    }
}

TEST(TopWindows, ANewWindowsTitleIsReadEveryTickAnOlderOnesEveryTenth) {
    FakeDesktop desktop;
    desktop.windows = {{1, "TApp", "song.mp3 - Juke"}};
    CTopWindows windows(desktop.source());
    std::vector<uint32_t> readAt, foundAt;
    for (uint32_t tick = 1; tick <= 30; ++tick) {
        if (tick == 12)
            desktop.windows[0].title = "Untitled - Juke"; // an older window renamed
        if (tick == 21)
            desktop.windows.push_back({2, "TApp", "Zoom Player"}); // a player started later
        const int before = desktop.titleReads[1];
        const CTopWindows::Tick scope(windows);
        if (windows.has(nullptr, "Untitled - Juke"))
            foundAt.push_back(tick);
        if (windows.has(nullptr, "Zoom Player"))
            foundAt.push_back(100 + tick);
        if (desktop.titleReads[1] != before)
            readAt.push_back(tick);
    }
    EXPECT_EQ(readAt, (std::vector<uint32_t>{1, 2, 3, 4, 5, 15, 25}));
    ASSERT_FALSE(foundAt.empty());
    EXPECT_EQ(foundAt.front(), 15u) << "renamed at 12, seen by the next reading";
    EXPECT_NE(std::find(foundAt.begin(), foundAt.end(), 121u), foundAt.end()) << "a new window, the tick it appears";
    EXPECT_EQ(desktop.titleReads[2], 5) << "read while new, then not before its tenth tick";
}
