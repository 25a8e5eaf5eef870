// The live preview on the status page and the detection diagnostics, with the
// Winamp double as the player and nothing published.
#include "e2e/e2e.h"

#include "doubles/winamp/player_double_control.h"
#include "ui/control_ids.h"

#include <string>

using namespace e2e;

namespace {
constexpr int kStatus = 0;
constexpr int kDetectionReport = 320; // the command Ctrl+Shift+D posts

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }
} // namespace

TEST_F(E2E, PreviewFollowsTheTemplateAndThePlayerWithoutPublishing) {
    seedSettings();
    for (const char *messenger : {"UseGT", "UseMSN", "UseTrillian", "UseSkype"})
        writeDword(HKEY_CURRENT_USER, "Software\\Quorvel\\Settings", messenger, 0);
    player_double::Process winamp;
    ASSERT_TRUE(winamp.start("state 1;count 1;index 0;title 0 First Song"));
    QuorvelApp app;
    startIdle(app);
    HWND preview = app.control(kStatus, ID_EDT_PREVIEW);
    HWND rates = app.control(kStatus, ID_STC_PREVIEWRATES);
    ASSERT_TRUE(preview && rates);
    EXPECT_TRUE(waitFor([&] { return contains(app.logText(), "] Player found: Winamp (window)\r\n"); }, 5000))
        << app.logText();

    setText(app.control(kStatus, ID_CMB_STATUS), "now: %mT%");
    EXPECT_TRUE(waitFor([&] { return contains(windowText(preview), "now: ") && contains(windowText(preview), "First Song"); },
                        5000))
        << windowText(preview);
    EXPECT_FALSE(contains(windowText(rates), "GT")) << windowText(rates);

    // The song changes: the preview follows while nothing is published.
    COPYDATASTRUCT script = {player_double::kScriptData, 16, const_cast<char *>("title 0 Second!")};
    SendMessageA(winamp.window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&script));
    EXPECT_TRUE(waitFor([&] { return contains(windowText(preview), "Second!"); }, 5000)) << windowText(preview);
    EXPECT_FALSE(contains(app.logText(), "now: ")) << "a preview is never published: " << app.logText();

    // A song that changes while the page is hidden is there as soon as the page shows again.
    ShowWindow(app.page(kStatus), SW_HIDE);
    static char third[] = "title 0 Third song";
    COPYDATASTRUCT thirdScript = {player_double::kScriptData, sizeof third, third};
    SendMessageA(winamp.window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&thirdScript));
    Sleep(2000); // past a preview cycle while hidden
    ShowWindow(app.page(kStatus), SW_SHOW);
    EXPECT_TRUE(waitFor([&] { return contains(windowText(preview), "Third song"); }, 3000)) << windowText(preview);

    // An unlimited messenger gets every change.
    click(app.mainControl(ID_CHK_USEGT));
    EXPECT_TRUE(waitFor([&] { return contains(windowText(rates), "/h") && contains(windowText(rates), " GT"); }, 5000))
        << windowText(rates);

    app.command(kDetectionReport, true);
    MessageBoxInfo box;
    ASSERT_TRUE(app.waitMessageBox(box));
    EXPECT_EQ(box.caption, "Detection report");
    EXPECT_TRUE(contains(box.text, "Auto-detection: on\r\n")) << box.text;
    EXPECT_TRUE(contains(box.text, "  Winamp (window): found, the current player")) << box.text;
    EXPECT_TRUE(contains(box.text, "  iTunes (COM): not running")) << box.text;
    EXPECT_TRUE(contains(box.text, "  foobar2000 (push): not announced by its plug-in")) << box.text;
    EXPECT_TRUE(contains(box.text, "  Google Talk: switched on, not found")) << box.text;
    EXPECT_TRUE(contains(box.text, "  Trillian: switched off")) << box.text;
    EXPECT_TRUE(app.answer(box, IDOK));
    EXPECT_EQ(app.exitProgram(), 0);
}
