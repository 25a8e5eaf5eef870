// The emoticon menu and the macro menu from end to end: the hot key when
// another program holds Ctrl+Alt+H, typing codes into the conversation window
// of the Yahoo! Messenger double that is on top, the clipboard, the box when
// no conversation is open; the status box's macro menu and its list.
#include "e2e/e2e.h"

#include "doubles/hotkey/hotkey_double.h"
#include "doubles/yahoo/yahoo_double_control.h"
#include "screen.h"
#include "test_paths.h"
#include "ui/control_ids.h"

#include <string>
#include <vector>

using namespace e2e;
using double_log::hex;

namespace {
constexpr char kSettings[] = "Software\\Quorvel\\Settings";
constexpr int kStatus = 0, kRobot = 1;
constexpr char kHotKeyExe[] = QUORVEL_DOUBLES_DIR "\\hotkey.exe";
constexpr UINT kCtrlAlt = MOD_CONTROL | MOD_ALT, kCtrlShift = MOD_CONTROL | MOD_SHIFT, kAltShift = MOD_ALT | MOD_SHIFT,
               kCtrlAltShift = MOD_CONTROL | MOD_ALT | MOD_SHIFT;

HWND findPopupMenu(DWORD pid) {
    for (HWND w = FindWindowA("#32768", nullptr); w; w = FindWindowExA(nullptr, w, "#32768", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == pid && IsWindowVisible(w))
            return w;
    }
    return nullptr;
}

// Keys reach an open popup menu through its thread's queue.
void pressKeys(HWND window, std::initializer_list<WPARAM> keys) {
    for (WPARAM key : keys)
        PostMessageA(window, WM_KEYDOWN, key, 0);
}

std::string clipboardText() {
    std::string text = "<none>";
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char *bytes = static_cast<const char *>(GlobalLock(data))) {
            text = bytes;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void clearClipboard() {
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

void pressHotKey(UINT modifiers) {
    std::vector<INPUT> inputs;
    auto key = [&](WORD vk, bool up) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(in);
    };
    const WORD mods[] = {VK_CONTROL, VK_MENU, VK_SHIFT};
    const UINT bits[] = {MOD_CONTROL, MOD_ALT, MOD_SHIFT};
    for (int i = 0; i < 3; ++i)
        if (modifiers & bits[i])
            key(mods[i], false);
    key('H', false);
    key('H', true);
    for (int i = 2; i >= 0; --i)
        if (modifiers & bits[i])
            key(mods[i], true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Keys as the keyboard gives them, after any still on their way.
void typeKeys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD vk : keys)
        for (DWORD flags : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
            INPUT in = {};
            in.type = INPUT_KEYBOARD;
            in.ki.wVk = vk;
            in.ki.dwFlags = flags;
            inputs.push_back(in);
        }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The top-level list of the status box: the only drop-down list with a sizing border.
HWND statusList(DWORD pid) {
    for (HWND w = FindWindowA("ComboLBox", nullptr); w; w = FindWindowExA(nullptr, w, "ComboLBox", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == pid && (GetWindowLongA(w, GWL_STYLE) & WS_THICKFRAME))
            return w;
    }
    return nullptr;
}

class HotKeyHolder {
public:
    HotKeyHolder() = default;
    HotKeyHolder(const HotKeyHolder &) = delete;
    HotKeyHolder &operator=(const HotKeyHolder &) = delete;
    ~HotKeyHolder() { hotkey_double::release(pi_, window_); }
    bool hold(std::initializer_list<UINT> modifiers) {
        return hotkey_double::hold(kHotKeyExe, 'H', modifiers, pi_, window_);
    }

private:
    PROCESS_INFORMATION pi_ = {};
    HWND window_ = nullptr;
};

} // namespace

class Emoticons : public E2E {
protected:
    void SetUp() override {
        E2E::SetUp();
        yahoo_double::wipeRegistry();
        seedSettings();
        writeDword(HKEY_CURRENT_USER, kSettings, "PlayerAutoDet", 0);
        for (const char *m : {"UseGT", "UseMSN", "UseTrillian", "UseSkype"})
            writeDword(HKEY_CURRENT_USER, kSettings, m, 0);
        clearClipboard();
    }
    void TearDown() override {
        app.kill();
        messenger.stop();
        yahoo_double::wipeRegistry();
    }

    // Starts Quorvel, which finds Ctrl+Alt+H taken and says what it uses.
    void startWithHotKeyBox(const std::string &ending) {
        ASSERT_TRUE(app.start());
        MessageBoxInfo box;
        ASSERT_TRUE(app.waitMessageBox(box));
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.text, "Registered unordinary Emoticons HotKey.\nUse the following combination to bring up "
                            "Emoticons list at any point:\n\n\t" + ending);
        app.answer(box, IDOK);
        ASSERT_TRUE(app.waitIdle());
    }

    QuorvelApp app;
    yahoo_double::Process messenger;
};

TEST_F(Emoticons, HotKeyMenuTypesIntoTheConversationOnTopAndLeavesTheCodeOnTheClipboard) {
    HotKeyHolder other;
    ASSERT_TRUE(other.hold({kCtrlAlt}));
    startWithHotKeyBox("CTRL + SHIFT + H");

    ASSERT_TRUE(messenger.start());
    ASSERT_EQ(messenger.openConversation("first", "hi"), 1);
    ASSERT_EQ(messenger.openConversation("second", "hi"), 2);

    // The key Quorvel fell back to pops the menu up; its first item is Smile.
    pressHotKey(kCtrlShift);
    ASSERT_TRUE(waitFor([&] { return findPopupMenu(app.processId()) != nullptr; }));
    // The pictures of tray.qvr are drawn in their items (the face of the first
    // is yellow), with magenta left out, beside the labels.
    HWND popup = findPopupMenu(app.processId());
    RECT all = {};
    GetClientRect(popup, &all);
    auto yellow = [](COLORREF c) { return c == RGB(0xF2, 0xC2, 0x30); };
    auto magenta = [](COLORREF c) { return c == RGB(255, 0, 255); };
    auto text = [](COLORREF c) { return c == GetSysColor(COLOR_MENUTEXT); };
    EXPECT_TRUE(waitFor([&] { return Screen(popup).count(all, yellow) > 100; }));
    const Screen shot(popup);
    EXPECT_EQ(shot.count(all, magenta), 0);
    EXPECT_GT(shot.count(all, text), 1000);
    typeKeys({VK_DOWN, VK_RETURN});
    const std::string smile = "conversation 2 replacesel 0 " + hex(":)");
    ASSERT_TRUE(waitFor([&] { return messenger.received().find(smile) != std::string::npos; }))
        << messenger.received();
    EXPECT_TRUE(waitFor([&] { return clipboardText() == ":)"; })) << clipboardText();

    struct Case {
        int command;
        const char *code;
    } cases[] = {
        {653, "%%-"},  // Good Luck: both percent signs
        {608, ":\">"}, // Blushing
        {668, "\\:d/"},
        {686, "%-("},
    };
    for (const auto &c : cases) {
        app.command(c.command, true);
        const std::string line = "conversation 2 replacesel 0 " + hex(c.code);
        EXPECT_TRUE(waitFor([&] { return messenger.received().find(line) != std::string::npos; })) << c.command;
        EXPECT_TRUE(waitFor([&] { return clipboardText() == c.code; })) << c.command << " " << clipboardText();
    }
    EXPECT_EQ(messenger.received().find("conversation 1 replacesel"), std::string::npos);

    HWND first = messenger.conversation(1), second = messenger.conversation(2);
    messenger.vanish(1);
    messenger.vanish(2);
    ASSERT_TRUE(waitFor([&] { return !IsWindow(first) && !IsWindow(second); }));
    app.command(600, true);
    MessageBoxInfo box;
    ASSERT_TRUE(app.waitMessageBox(box));
    EXPECT_EQ(box.caption, "Quorvel");
    EXPECT_EQ(box.text, "No IM window on top of screen");
    app.answer(box, IDOK);
    EXPECT_EQ(clipboardText(), "%-("); // left as it was
    EXPECT_EQ(app.exitProgram(), 0);
}

TEST_F(Emoticons, NoHotKeyLeftSaysSoAndTheMenusStillWork) {
    HotKeyHolder other;
    ASSERT_TRUE(other.hold({kCtrlAlt, kCtrlShift, kAltShift, kCtrlAltShift}));
    startWithHotKeyBox(" could not use any supported hotkeys combination!");
    ASSERT_TRUE(messenger.start());
    ASSERT_EQ(messenger.openConversation("only", "hi"), 1);
    app.command(600, true);
    const std::string smile = "conversation 1 replacesel 0 " + hex(":)");
    EXPECT_TRUE(waitFor([&] { return messenger.received().find(smile) != std::string::npos; }));
    EXPECT_EQ(app.exitProgram(), 0);
}

// The macro menu on a Ctrl+click in the status box and on a click with both
// buttons in a robot answer; its last item tells 21 macros from 23.
TEST_F(Emoticons, MacroMenuInTheStatusBoxAndTheAnswerEditAndTheListsRightClick) {
    startIdle(app);
    HWND main = app.mainWindow();
    HWND box = app.control(kStatus, ID_CMB_STATUS);
    HWND edit = FindWindowExA(box, nullptr, "EDIT", nullptr);
    ASSERT_NE(edit, nullptr);

    setText(edit, "abc");
    PostMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(200, 5));
    ASSERT_TRUE(waitFor([&] { return findPopupMenu(app.processId()) != nullptr; }));
    pressKeys(main, {VK_DOWN, VK_RIGHT, VK_RETURN}); // Presets > Current time
    PostMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(200, 5));
    EXPECT_TRUE(waitFor([&] { return windowText(edit) == "abc%cH%:%cM%"; })) << windowText(edit);

    // Without Ctrl the click only places the caret.
    setText(edit, "");
    PostMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PostMessageA(edit, WM_MBUTTONDOWN, 0, MAKELPARAM(5, 5)); // the middle button always opens it
    ASSERT_TRUE(waitFor([&] { return findPopupMenu(app.processId()) != nullptr; }));
    pressKeys(main, {VK_UP, VK_RETURN}); // the last item
    EXPECT_TRUE(waitFor([&] { return windowText(edit) == "%mTB%"; })) << windowText(edit);

    // On the robot page the menu offers the robot's two macros as well.
    ShowWindow(app.page(kStatus), SW_HIDE);
    ShowWindow(app.page(kRobot), SW_SHOW);
    HWND answer = app.control(kRobot, ID_EDT_ANSWERTEXT);
    setText(answer, "");
    PostMessageA(answer, WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(5, 5));
    ASSERT_TRUE(waitFor([&] { return findPopupMenu(app.processId()) != nullptr; }));
    pressKeys(main, {VK_UP, VK_RETURN});
    PostMessageA(answer, WM_LBUTTONUP, MK_RBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(waitFor([&] { return windowText(answer) == "%name%"; })) << windowText(answer);
    ShowWindow(app.page(kRobot), SW_HIDE);
    ShowWindow(app.page(kStatus), SW_SHOW);

    // A right click in the list removes the entry under the selection; with
    // no selection, nothing.
    HWND list = statusList(app.processId());
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> before = comboItems(box);
    ASSERT_EQ(before.size(), 6u);
    DWORD_PTR ignored = 0;
    SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendMessageTimeoutA(list, WM_RBUTTONUP, 0, MAKELPARAM(5, 5), SMTO_NORMAL, kWaitMs, &ignored);
    EXPECT_EQ(comboItems(box), before);
    SendMessageA(box, CB_SETCURSEL, 2, 0);
    SendMessageTimeoutA(list, WM_RBUTTONUP, 0, MAKELPARAM(5, 5), SMTO_NORMAL, kWaitMs, &ignored);
    std::vector<std::string> after = before;
    after.erase(after.begin() + 2);
    EXPECT_EQ(comboItems(box), after);
    EXPECT_EQ(app.exitProgram(), 0);
}
