// The status engine driven through the two sides it is handed: a page that
// holds the user's choices and records what is shown, and a host that
// records what is published. No control is read.
#include <windows.h>

#include "status/status_cycle.h"
#include "status/status_host.h"
#include "status/status_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FakeView final : CStatusView {
    std::string box, noPlayer, timeUp;
    bool noPlayerOn = false, zeroTimeOn = false, random = false;
    DurationFields clockDuration{0, 0, 0};
    std::vector<int> shownTypes, shownLines;
    std::vector<std::string> listed;

    std::string statusBoxText(int maxChars) const override { return box.substr(0, static_cast<size_t>(maxChars)); }
    std::string noPlayerTemplate(int) const override { return noPlayer; }
    std::string timeUpTemplate(int) const override { return timeUp; }
    bool noPlayerChosen() const override { return noPlayerOn; }
    bool zeroTimeChosen() const override { return zeroTimeOn; }
    bool webStatusChosen() const override { return false; }
    bool randomLines() const override { return random; }
    bool countUp() const override { return false; }
    TargetDate targetDate() const override { return {}; }
    DurationFields duration() const override { return clockDuration; }
    void listTemplate(const std::string &text) override { listed.push_back(text); }
    void showStatusType(int type) override { shownTypes.push_back(type); }
    void showMessageLines(const std::vector<std::string> &) override {}
    void showMessageLine(int line) override { shownLines.push_back(line); }
    void showRunState() override {}
    void lockTargetDate(bool) override {}
};

struct Published {
    std::string whole, yahooText, text;
    int type;
    bool operator==(const Published &o) const {
        return whole == o.whole && yahooText == o.yahooText && text == o.text && type == o.type;
    }
};

struct FakeHost final : CStatusHost {
    bool reader = true;
    std::vector<Published> published;
    std::vector<std::u16string> wideTexts;

    std::string datePicture() const override { return "yyyy"; }
    SecondsStepText moduloSeconds() const override { return {1, true}; }
    CycleTiming cyclePace() const override { return cycleTiming(std::nullopt); }
    bool hasPlayerReader() const override { return reader; }
    void createChosenPlayerReader() override {}
    void readPlayer(const std::function<void(CPlayerReader *)> &use) override { use(nullptr); }
    void publish(const std::string &whole, const std::string &yahooText, const std::string &text,
                 const std::u16string &wideText, int type) override {
        published.push_back({whole, yahooText, text, type});
        wideTexts.push_back(wideText);
    }
    void forgetYahooText() override {}
    void resetTallies() override {}
    void tally(uint64_t, const std::string &, const std::string &, const std::u16string &, int) override {}
    std::string ratesLine(uint64_t) const override { return {}; }
    const char *yahooId() override { return nullptr; }
    void showError(int, UINT, const char *) override {}
    void goAvailable() override {}
    void applyStandardStatus(int) override {}
    void selectPlayer(int) override {}
    void setAutoDetect(bool) override {}
    void chooseMessageFile() override {}
    void choosePanelColour() override {}
    void showHint(HWND, int) override {}
    void restoreTip(HWND, int) override {}
    void addTip(HWND, const char *) override {}
};

} // namespace

TEST(StatusCycle, TheTemplateTypeAndTextsComeFromWhatItIsHanded) {
    struct Case {
        bool zeroTime, noPlayer, reader, countRuns;
        int chosenType;
        Published want;
        std::vector<int> shownTypes;
    } const cases[] = {
        {false, false, true, false, 0, {"box", "box", "box", 0}, {}},
        // The count is 0 until the clock starts: the time-up template, unless the clock runs.
        {true, false, true, false, 0, {"up", "up", "up", 0}, {}},
        {true, false, true, true, 0, {"box", "box", "box", 0}, {}},
        // Only a missing reader, not a missing player, picks the no-player template.
        {false, true, false, false, 0, {"/b none", "none", "none", 1}, {1}},
        {false, true, true, false, 0, {"box", "box", "box", 0}, {}},
        {true, true, false, false, 0, {"up", "up", "up", 0}, {}},
        // The type chosen by the user, and its Yahoo! markers; a prefix then replaces it.
        {false, false, true, false, 2, {"box", "box\x02\x03", "box", 2}, {}},
        {false, true, false, false, 2, {"/b none", "none", "none", 1}, {1}},
    };
    for (const Case &c : cases) {
        FakeView view;
        view.box = "box";
        view.noPlayer = "/b none";
        view.timeUp = "up";
        view.zeroTimeOn = c.zeroTime;
        view.noPlayerOn = c.noPlayer;
        view.clockDuration = {0, 1, 0};
        FakeHost host;
        host.reader = c.reader;
        CStatusCycle cycle(host, view, nullptr);
        if (c.countRuns)
            cycle.clock().startFromDuration();
        cycle.chooseStatusType(c.chosenType);
        cycle.schimbaStatus();
        ASSERT_EQ(host.published.size(), 1u) << c.want.whole;
        EXPECT_TRUE(host.published[0] == c.want) << c.want.whole << " got " << host.published[0].yahooText;
        // The Unicode messengers' share: the same text, its prefix taken off alike.
        EXPECT_EQ(host.wideTexts[0], std::u16string(c.want.text.begin(), c.want.text.end())) << c.want.whole;
        EXPECT_EQ(view.shownTypes, c.shownTypes) << c.want.whole;
        // A type a prefix chose stays for the next template that has none.
        view.noPlayer = view.box;
        cycle.schimbaStatus();
        EXPECT_EQ(host.published.back().type, c.shownTypes.empty() ? c.chosenType : c.shownTypes.back());
    }
}

TEST(StatusCycle, MessageLinesTurnInOrderFromTheChosenOneAndFeedTheTemplate) {
    struct Case {
        std::vector<std::string> lines;
        int chosen;
        std::vector<int> want;
    } const cases[] = {
        {{"a", "b", "c"}, -1, {0, 1, 2, 0, 1}},
        {{"a", "b", "c"}, 1, {2, 0, 1}},
        {{"a"}, 0, {0, 0}},
        {{}, -1, {}},
        {{}, 3, {}}, // a choice beyond the list shows no line
    };
    for (const Case &c : cases) {
        FakeView view;
        view.box = "%msg%";
        FakeHost host;
        CStatusCycle cycle(host, view, nullptr);
        cycle.adoptMessageLines(c.lines, c.chosen);
        std::vector<std::string> expanded;
        for (size_t n = 0; n < c.want.size(); ++n) {
            cycle.nextMessageLine();
            expanded.push_back(cycle.expandMacros("%msg%"));
        }
        if (c.want.empty())
            cycle.nextMessageLine();
        EXPECT_EQ(view.shownLines, c.want) << c.lines.size() << " lines from " << c.chosen;
        for (size_t n = 0; n < c.want.size(); ++n) {
            EXPECT_EQ(expanded[n], c.lines[static_cast<size_t>(c.want[n])]);
        }
        if (c.want.empty()) {
            EXPECT_EQ(cycle.expandMacros("[%msg%]"), "[]");
        }
    }

    // Random order stays within the list; a new list has no line chosen.
    FakeView view;
    view.random = true;
    FakeHost host;
    CStatusCycle cycle(host, view, nullptr);
    cycle.adoptMessageLines({"a", "b", "c"}, 0);
    for (int n = 0; n < 50; ++n)
        cycle.nextMessageLine();
    for (int line : view.shownLines) {
        EXPECT_TRUE(line >= 0 && line < 3) << line;
    }
    cycle.setMessageLines({"x", "y"});
    EXPECT_EQ(cycle.expandMacros("[%msg%]"), "[]");
}
