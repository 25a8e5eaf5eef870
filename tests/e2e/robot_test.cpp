// The robot from end to end: quorvel.exe watching the conversation windows
// of the Yahoo! Messenger double, answering them by its rules, closing them,
// counting Quick PM partners, and the robot page's rules and files.
#include "e2e/e2e.h"

#include "doubles/yahoo/yahoo_double_control.h"
#include "doubles/ymsgr/ymsgr_double.h"
#include "robot/conversation.h"
#include "robot/conversation_reads_win.h"
#include "test_paths.h"
#include "ui/control_ids.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace e2e;
using double_log::hex;

namespace {
constexpr char kSettings[] = "Software\\Quorvel\\Settings";
constexpr char kDader[] = "Software\\Quorvel\\Dader";
constexpr char kQuickPm[] = "Software\\Quorvel\\QuickPM";
constexpr int kStatus = 0, kRobot = 1, kOptions = 2, kLog = 3;
// Only the first test creates this file. SetUp and TearDown both delete it, so one test's text
// can't leak into the %buzzOff% of another.
const std::string kBuzzOffFile = std::string(QUORVEL_DIST_DIR) + "\\buzzOff.txt";
// Kept in hex because the messenger double logs texts that way, so the expected event lines
// compare byte for byte.
const std::string kNote = hex(ANSWERED_NOTE);

// "<general>" is stored in the Dader key itself and each other rule in a subkey of that name. The
// on/off flag is the key's unnamed default value, hence the empty value name. The program has to
// be started after this for the tests to see the rule loaded.
void writeRule(const std::string &name, DWORD enabled, const std::string &answer, const std::string &buzz,
               const std::string &target) {
    const std::string path = name == "<general>" ? std::string(kDader) : std::string(kDader) + "\\" + name;
    writeDword(HKEY_CURRENT_USER, path.c_str(), "", enabled);
    writeString(HKEY_CURRENT_USER, path.c_str(), "Answer", answer);
    writeString(HKEY_CURRENT_USER, path.c_str(), "AnswerBuzz", buzz);
    writeString(HKEY_CURRENT_USER, path.c_str(), "AnswerTarget", target);
}

// A value as stored, with its type. Texts are read wide, unit by unit. The
// registry stores a text written without its terminating zero with one, as
// Windows does for a caller that did not count it: sz() is that form.
std::string rawValue(const char *path, const char *name, DWORD *type = nullptr) {
    HKEY key;
    std::string value = "<missing>";
    // A missing key returns here with the caller's type untouched; a missing value inside an
    // existing key gives the same "<missing>" text further down.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return value;
    wchar_t wideName[256];
    MultiByteToWideChar(CP_ACP, 0, name, -1, wideName, 256);
    // Room for 4096 bytes. A larger value makes the query fail, so it would also read as
    // "<missing>".
    wchar_t buf[2048];
    DWORD size = sizeof buf, kind = 0;
    if (RegQueryValueExW(key, wideName, nullptr, &kind, reinterpret_cast<BYTE *>(buf), &size) == ERROR_SUCCESS) {
        if (kind == REG_SZ) {
            value.clear();
            // size counts bytes and includes a stored terminator. "hey" stored with its zero has
            // size 8, which gives four characters and equals sz("hey"). The narrowing cast keeps
            // only the low byte, so expected texts must stay in ASCII.
            for (DWORD i = 0; i < size / sizeof(wchar_t); ++i)
                value += static_cast<char>(buf[i]);
        } else {
            // Other types come back as their raw bytes; a DWORD of 1 reads as 01 00 00 00.
            value.assign(reinterpret_cast<const char *>(buf), size);
        }
    }
    if (type)
        *type = kind;
    RegCloseKey(key);
    return value;
}

// Adding the character '\0' makes it part of the string's length, so a comparison notices whether
// the stored text has its terminator.
std::string sz(const std::string &text) {
    return text + '\0';
}

// Opens the key only to learn whether it is there. Any failure to open counts as absent.
bool keyExists(const std::string &path) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The exact text expected when a reply is sent with the alert on: the reply, a line break, then
// the markup naming the signed-in ID. Markup and spaces must match the program's own character for
// character.
std::string alert(const std::string &reply, const std::string &me) {
    return reply + "\n<font face=\"Tahoma\" size=\"8\"><b>[<red>Quorvel alert: </red></b><black></b>The message "
                   "you just sent was NOT visible by " +
           me + ". The window closed on the other end! Please try later.]</font>";
}

} // namespace

// Fixture for tests that each run their own program and messenger double. Registry values are the
// input, so a test writes its rules and settings first and starts the processes afterwards;
// results are read from the double's event log, the registry and the program's controls.
class Robot : public E2E {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(yahoo_double::registerProxy());
        ymsgr_double::registerProtocol();
    }
    static void TearDownTestSuite() { ymsgr_double::unregisterProtocol(); }

    void SetUp() override {
        E2E::SetUp();
        yahoo_double::wipeRegistry();
        seedSettings();
        // Written after seedSettings(), so these zeros win over any seeded value of the same name.
        writeDword(HKEY_CURRENT_USER, kSettings, "PlayerAutoDet", 0);
        for (const char *m : {"UseGT", "UseMSN", "UseTrillian", "UseSkype"})
            writeDword(HKEY_CURRENT_USER, kSettings, m, 0);
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        // The process ID in the name keeps test processes running at the same time from sharing
        // one log.
        shellLog_ = std::string(temp) + "quorvel_ymsgr_" + std::to_string(GetCurrentProcessId()) + ".log";
        DeleteFileA(shellLog_.c_str());
        // Has to be set before a program is started, since a child process receives its
        // environment when it is created.
        SetEnvironmentVariableA(ymsgr_double::kLogVariable, shellLog_.c_str());
        DeleteFileA(kBuzzOffFile.c_str());
    }

    void TearDown() override {
        // Both processes end before the clean-up, so neither can write values back into the wiped
        // registry or keep the log file in use.
        app.kill();
        messenger.stop();
        yahoo_double::wipeRegistry();
        DeleteFileA(shellLog_.c_str());
        DeleteFileA(kBuzzOffFile.c_str());
    }

    // The messenger signed in as "me", and Quorvel started beside it; the
    // signed-in ID becomes known to Quorvel with its first publication.
    void startBoth() {
        ASSERT_TRUE(messenger.start("--reg-id me"));
        startIdle(app);
        HWND icon = app.control(kStatus, ID_CMB_YICON);
        // Setting a combo box's text or selection from code raises no CBN_SELCHANGE, so the
        // notification is sent to the page by hand to trigger the publication.
        SendMessageA(app.control(kStatus, ID_CMB_STATUS), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("here"));
        SendMessageA(app.page(kStatus), WM_COMMAND, MAKEWPARAM(ID_CMB_YICON, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(icon));
        // Tests depend on this wait: the alert text and the handling of a conversation with
        // oneself both need the signed-in ID to be known.
        ASSERT_TRUE(waitFor([&] { return app.statusBarText(0) == "me"; }));
    }

    // What conversation n received, one event per line without its prefix.
    std::string events(int n) {
        // The space closing the prefix keeps conversation 1 from matching the lines of
        // conversation 10.
        const std::string all = messenger.received(), prefix = "conversation " + std::to_string(n) + " ";
        std::string out;
        size_t at = 0;
        while ((at = all.find(prefix, at)) != std::string::npos) {
            const size_t end = all.find('\n', at);
            // The added 1 keeps the line break. For "conversation 1 click\n" the prefix has 15
            // characters and the break is at 20, so 6 characters are taken: "click\n". With no
            // closing break, substr takes the rest and the next search ends the loop.
            out += all.substr(at + prefix.size(), end - at - prefix.size() + 1);
            at = end;
        }
        return out;
    }

    // Conversation n was looked at by a watcher pass (or never will be).
    bool settled(int n, const std::string &expected) {
        // Compares the whole history, so an extra event fails as much as a missing one. An empty
        // expectation holds before anything has happened; it proves silence only together with a
        // later pause and a second look.
        return waitFor([&] { return events(n) == expected; }, 8000);
    }

    // The entries in list order, duplicates included. LB_GETTEXT takes no buffer size, so entries
    // have to stay below 128 characters.
    std::vector<std::string> closedPms() {
        HWND list = app.control(kRobot, ID_LST_CLOSEDPMS);
        std::vector<std::string> items;
        const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // Read wide: Wine hands the text of another process's list box over as UTF-16.
            wchar_t text[128] = L"";
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            std::string item;
            for (const wchar_t *c = text; *c; ++c)
                item += static_cast<char>(*c);
            items.push_back(item);
        }
        return items;
    }

    // Rule names in the order shown. A test that starts a second program passes it in; otherwise
    // the fixture's own is read.
    std::vector<std::string> answerNames(const QuorvelApp *which = nullptr) {
        HWND list = (which ? *which : app).control(kRobot, ID_LST_ANSWERS);
        std::vector<std::string> names;
        const LRESULT count = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // LVITEM with the text in the same block, read back from the program's memory.
            std::vector<char> block = remoteItemText(list, static_cast<int>(i));
            // An item that could not be read still adds an empty name, so the number of names
            // equals the number of rows.
            names.push_back(block.empty() ? "" : std::string(block.data()));
        }
        return names;
    }

    // List view messages are not marshalled between processes: the pointers in LVITEM must be
    // valid in the program's address space. The structure and its text buffer are therefore placed
    // there, and the text is copied back. Both processes need the same pointer size for the layout
    // to agree.
    std::vector<char> remoteItemText(HWND list, int index) {
        DWORD pid = 0;
        GetWindowThreadProcessId(list, &pid);
        HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        std::vector<char> text;
        if (!process)
            return text;
        const size_t textSize = 256;
        // One block holds both parts: the LVITEMA at its start and the 256-byte text buffer right
        // behind it, which is where pszText points.
        char *remote = static_cast<char *>(
            VirtualAllocEx(process, nullptr, sizeof(LVITEMA) + textSize, MEM_COMMIT, PAGE_READWRITE));
        if (remote) {
            LVITEMA item = {};
            item.iSubItem = 0;
            item.pszText = remote + sizeof(LVITEMA);
            item.cchTextMax = static_cast<int>(textSize);
            // The buffer starts out zeroed, so a request that fills in nothing reads back as an
            // empty name.
            std::vector<char> zeros(textSize);
            WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
            WriteProcessMemory(process, remote + sizeof(LVITEMA), zeros.data(), textSize, nullptr);
            DWORD_PTR ignored;
            // The timeout keeps a program that has stopped responding from blocking the test run.
            SendMessageTimeoutA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(remote),
                                SMTO_ABORTIFHUNG, 5000, &ignored);
            text.resize(textSize);
            ReadProcessMemory(process, remote + sizeof(LVITEMA), text.data(), textSize, nullptr);
            // Guarantees an end for the caller, which reads the block as a C string.
            text.back() = '\0';
            // MEM_RELEASE requires a size of 0 and frees the whole block.
            VirtualFreeEx(process, remote, 0, MEM_RELEASE);
        }
        CloseHandle(process);
        return text;
    }

    // Selects an answer as the keyboard does: Home the first, End the last.
    void selectAnswer(int key) {
        HWND list = app.control(kRobot, ID_LST_ANSWERS);
        // Sent rather than posted, so the selection has been handled by the time this returns.
        SendMessageA(list, WM_KEYDOWN, static_cast<WPARAM>(key), 0);
        SendMessageA(list, WM_KEYUP, static_cast<WPARAM>(key), 0);
    }

    // Ctrl+Shift+P in the main window: the keys held down in the program's
    // input state (shared by attaching to its thread), then the character.
    void toggleAlert() {
        const DWORD own = GetCurrentThreadId(), program = GetWindowThreadProcessId(app.mainWindow(), nullptr);
        ASSERT_TRUE(AttachThreadInput(own, program, TRUE));
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        // The high bit of an entry marks the key as held down.
        keys[VK_CONTROL] = keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
        // 16 is the control character of P, the sixteenth letter. SendMessage returns only after
        // the handler has run, so the keys are still down when it looks at them.
        SendMessageA(app.mainWindow(), WM_CHAR, 16, 0);
        // Released before detaching, otherwise the program could go on seeing Ctrl and Shift held
        // during later input.
        keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        AttachThreadInput(own, program, FALSE);
    }

    std::string shellOpened() const { return double_log::readShared(shellLog_); }

    QuorvelApp app;
    yahoo_double::Process messenger;
    std::string shellLog_;
};

TEST_F(Robot, RulesAnswerEachSenderOnceWithTheirTexts) {
    writeRule("<general>", 1, "Hi %name% (%ID%), 100%s %d %n", "general buzz", "ignored");
    writeRule("friends", 1, "Hey %ID%", "%buzzOff%! %name%", "ann carl me gil hal");
    writeRule("quiet", 0, "never", "never", "dave");
    writeDword(HKEY_CURRENT_USER, kSettings, "DaderAutoStart", 1);
    writeDword(HKEY_CURRENT_USER, kSettings, "DaderMinAnswered", 1);
    auto writeBuzzOff = [&](const char *text) {
        FILE *f = std::fopen(kBuzzOffFile.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fputs(text, f);
        std::fclose(f);
    };
    writeBuzzOff("go away");
    startBoth();
    EXPECT_TRUE(isChecked(app.control(kRobot, ID_CHK_DADER)));

    const std::string sent = "settext ", done = "click\nnote " + kNote + "\nminimise\n";
    struct Case {
        const char *title;
        const char *text;
        std::string expected;
    } cases[] = {
        {"Ann (ann) - Instant Message", "ann: hello", "getobject\n" + sent + hex("Hey ann") + "\n" + done},
        {"zed - Instant Message", "zed: yo %s", "getobject\n" + sent + hex("Hi zed (zed), 100%s %d %n") + "\n" + done},
        {"Dave (dave) - Instant Message", "dave: hi", ""},
        {"Carl (carl) - Instant Message", "carl: BUZZ!!", "getobject\n" + sent + hex("go away! Carl") + "\n" + done},
        {"Ed (ed) - Instant Message", "Note: ed: is away", "getobject\n"},
        {"Fay (fay) - Instant Message", "nothing said yet", "getobject\n"},
        {"Me (me) - Instant Message", "me: talking to myself", "getobject\n" + sent + hex("Hey me") + "\n" + done},
    };
    std::vector<int> numbers;
    for (const Case &c : cases)
        numbers.push_back(messenger.openConversation(c.title, c.text));
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_TRUE(settled(numbers[i], cases[i].expected)) << cases[i].title << ": " << events(numbers[i]);

    Sleep(2500); // more ticks: nothing is examined twice
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(events(numbers[i]), cases[i].expected) << cases[i].title;
    // The counter and the list follow the window's last event by a moment.
    EXPECT_TRUE(waitFor([&] { return windowText(app.control(kLog, ID_STC_LOGTITLE)) == "4 auto-replies"; }));

    // Every partner counts once for Quick PM, the conversation with oneself not.
    DWORD count = 0;
    for (const char *id : {"ann", "zed", "dave", "carl", "ed", "fay"}) {
        EXPECT_TRUE(readDword(HKEY_CURRENT_USER, kQuickPm, id, count)) << id;
        EXPECT_EQ(count, 1u) << id;
    }
    EXPECT_FALSE(valueExists(HKEY_CURRENT_USER, kQuickPm, "me"));

    // A changed buzzOff file counts only once the robot menu reloads it.
    writeBuzzOff("leave");
    const int gil = messenger.openConversation("Gil (gil) - Instant Message", "gil: BUZZ!!");
    EXPECT_TRUE(settled(gil, "getobject\n" + sent + hex("go away! Gil") + "\n" + done)) << events(gil);
    app.command(ID_MNU_RELOADBUZZ);
    const int hal = messenger.openConversation("Hal (hal) - Instant Message", "hal: BUZZ!!");
    EXPECT_TRUE(settled(hal, "getobject\n" + sent + hex("leave! Hal") + "\n" + done)) << events(hal);
}

TEST_F(Robot, ShortTitleIsExaminedOnceItIsComplete) {
    writeRule("<general>", 1, "hello %name%", "", "");
    writeDword(HKEY_CURRENT_USER, kSettings, "DaderAutoStart", 1);
    startBoth();
    const int n = messenger.openConversation("Ann (ann)", "ann: hi");
    // Leaves time for several passes over the incomplete title. They must not mark the window as
    // seen, or the full title set next would go unanswered.
    Sleep(2500);
    EXPECT_EQ(events(n), "");
    messenger.setConversationTitle(n, "Ann (ann) - Instant Message");
    EXPECT_TRUE(settled(n, "getobject\nsettext " + hex("hello Ann") + "\nclick\nnote " + kNote + "\n")) << events(n);
}

TEST_F(Robot, HungConversationCostsItsBoundOnceAndTheProgramKeepsAnswering) {
    writeRule("<general>", 1, "hello", "", "");
    writeDword(HKEY_CURRENT_USER, kSettings, "DaderAutoStart", 1);
    startBoth();
    // The short title holds the robot off until the hang is in place; a complete one could be
    // examined and answered before that.
    const int hung = messenger.openConversation("Ann (ann)", "ann: hi");
    messenger.hangConversation(hung, 5000);
    messenger.setConversationTitle(hung, "Ann (ann) - Instant Message");
    // This event shows that the robot has reached the hung window, so the timing below is measured
    // while it waits there.
    ASSERT_TRUE(waitFor([&] { return events(hung) == "getobject\n"; }));
    // While the robot waits on the hung window, the program's own window answers.
    const DWORD start = GetTickCount();
    DWORD_PTR ignored;
    // WM_NULL has no effect; its return only shows that the window's thread is handling messages.
    // The limit of 900 ms is far below the 5000 ms timeout, so a thread blocked on the hung
    // conversation would fail it.
    EXPECT_TRUE(SendMessageTimeoutA(app.mainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored));
    EXPECT_LT(GetTickCount() - start, 900u);
    // A window opened after the hung one still gets its full answer, so the watcher moves on.
    const int other = messenger.openConversation("bob - Instant Message", "bob: hi");
    EXPECT_TRUE(settled(other, "getobject\nsettext " + hex("hello") + "\nclick\nnote " + kNote + "\n"))
        << events(other);
    // Time for a second attempt, which must not come: the hung conversation is given up after one
    // try.
    Sleep(5000);
    EXPECT_EQ(events(hung), "getobject\n");
}

TEST_F(Robot, ADocumentReadThatNeverEndsLeavesTheProgramAnsweringAndOthersAnswered) {
    writeRule("<general>", 1, "hello", "", "");
    writeDword(HKEY_CURRENT_USER, kSettings, "DaderAutoStart", 1);
    startBoth();
    const int hung = messenger.openConversation("Ann (ann) - Instant Message", "ann: hi", "hang-innertext");
    ASSERT_TRUE(waitFor([&] { return events(hung) == "getobject\nhang innertext\n"; })) << events(hung);
    // Across the read's wait and the ticks after it: a sent message, and a
    // posted command (the robot's menu switch, shown by its box).
    HWND robotBox = app.control(kRobot, ID_CHK_DADER);
    DWORD worstSent = 0, worstPosted = 0;
    for (int i = 0; i < 6; ++i) {
        DWORD start = GetTickCount();
        DWORD_PTR ignored;
        EXPECT_TRUE(SendMessageTimeoutA(app.mainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored));
        worstSent = std::max(worstSent, GetTickCount() - start);
        const bool on = isChecked(robotBox);
        start = GetTickCount();
        app.command(ID_MNU_ROBOT, true);
        EXPECT_TRUE(waitFor([&] { return isChecked(robotBox) != on; }, 5000));
        worstPosted = std::max(worstPosted, GetTickCount() - start);
        Sleep(150);
    }
    EXPECT_LT(worstSent, 1000u);
    EXPECT_LT(worstPosted, 1000u);
    ASSERT_TRUE(isChecked(robotBox)); // an even number of switches

    // The hung window is given up at its deadline; the next one is read and answered.
    const int other = messenger.openConversation("bob - Instant Message", "bob: hi");
    EXPECT_TRUE(waitFor([&] { return events(other) == "getobject\nsettext " + hex("hello") + "\nclick\nnote " + kNote + "\n"; },
                        CONVERSATION_READ_DEADLINE_MS + 8000))
        << events(other);
    EXPECT_EQ(events(hung), "getobject\nhang innertext\n");
    EXPECT_EQ(app.exitProgram(), 0);
}

TEST_F(Robot, ASenderIsAnsweredOnceWithinThePaceAndEveryTimeWithoutIt) {
    writeRule("<general>", 1, "hello", "", "");
    writeDword(HKEY_CURRENT_USER, kSettings, "DaderAutoStart", 1);
    startBoth();
    const std::string answered = "getobject\nsettext " + hex("hello") + "\nclick\nnote " + kNote + "\n";
    const int first = messenger.openConversation("Ann (ann) - Instant Message", "ann: hi");
    EXPECT_TRUE(settled(first, answered)) << events(first);
    // Another robot answering ours: read, and left unanswered within the pace.
    const int echo = messenger.openConversation("Ann (ann) - Instant Message", "ann: hello");
    ASSERT_TRUE(settled(echo, "getobject\n")) << events(echo);
    // Another sender is answered; by then the echo's pass is over too.
    const int other = messenger.openConversation("bob - Instant Message", "bob: hi");
    EXPECT_TRUE(settled(other, answered)) << events(other);
    EXPECT_EQ(events(echo), "getobject\n");

    HWND pace = app.control(kOptions, ID_EDT_ANSWERPACE);
    EXPECT_EQ(windowText(pace), "300");
    setText(pace, "0");
    const int again = messenger.openConversation("Ann (ann) - Instant Message", "ann: hello");
    EXPECT_TRUE(settled(again, answered)) << events(again);
    EXPECT_EQ(app.exitProgram(), 0);
    std::string stored;
    EXPECT_TRUE(readString(HKEY_CURRENT_USER, kSettings, "DaderAnswerPace", stored));
    EXPECT_EQ(stored, "0");
}

TEST_F(Robot, ClosingSendsTheAlertListsTheSenderAndReopensThroughTheShell) {
    writeRule("<general>", 1, "hi %ID%", "no buzz please", "");
    writeDword(HKEY_CURRENT_USER, kSettings, "DaderAutoStart", 1);
    writeDword(HKEY_CURRENT_USER, kSettings, "DaderCloseBuzz", 1);
    writeString(HKEY_CURRENT_USER, kSettings, "DaderAnswerPace", "0"); // carl is answered twice
    startBoth();
    const int buzz = messenger.openConversation("Carl (carl) - Instant Message", "carl: BUZZ!!");
    EXPECT_TRUE(settled(buzz, "getobject\nsettext " + hex(alert("no buzz please", "me")) + "\nclick\nclose\n"))
        << events(buzz);
    const int plain = messenger.openConversation("Ann (ann) - Instant Message", "ann: hi");
    EXPECT_TRUE(settled(plain, "getobject\nsettext " + hex("hi ann") + "\nclick\nnote " + kNote + "\n"))
        << events(plain);

    // Without the alert the reply goes alone.
    toggleAlert();
    EXPECT_EQ(app.statusBarText(1), "Toggled alert");
    const int dan = messenger.openConversation("dan - Instant Message", "dan: BUZZ!!");
    EXPECT_TRUE(settled(dan, "getobject\nsettext " + hex("no buzz please") + "\nclick\nclose\n")) << events(dan);

    // Close-all: every answered window closes; one that mentions the program gets nothing first.
    toggleAlert();
    click(app.control(2, ID_CHK_ROBBYCLOSEALL));
    const int again = messenger.openConversation("carl - Instant Message", "carl: runs Quorvel too");
    EXPECT_TRUE(settled(again, "getobject\nclose\n")) << events(again);
    const int bob = messenger.openConversation("bob - Instant Message", "bob: hi");
    EXPECT_TRUE(settled(bob, "getobject\nsettext " + hex(alert("hi bob", "me")) + "\nclick\nclose\n"))
        << events(bob);
    const std::vector<std::string> closed{"carl", "dan", "carl", "bob"};
    EXPECT_TRUE(waitFor([&] { return closedPms() == closed; })) << ::testing::PrintToString(closedPms());
    EXPECT_TRUE(waitFor([&] { return windowText(app.control(kLog, ID_STC_LOGTITLE)) == "5 auto-replies"; }));

    // Double-click on carl: one conversation opened through the shell, both entries gone.
    HWND list = app.control(kRobot, ID_LST_CLOSEDPMS);
    SendMessageA(list, LB_SETCURSEL, 2, 0);
    SendMessageA(app.page(kRobot), WM_COMMAND, MAKEWPARAM(ID_LST_CLOSEDPMS, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(list));
    EXPECT_TRUE(waitFor([&] { return shellOpened() == "ymsgr:sendIM?carl\n"; })) << shellOpened();
    EXPECT_EQ(closedPms(), (std::vector<std::string>{"dan", "bob"}));
    EXPECT_NE(app.logText().find("] Checked missed PM: carl\r\n"), std::string::npos) << app.logText();
}

TEST_F(Robot, OffTheRobotSkipsButQuickPmStillCounts) {
    writeRule("<general>", 1, "hi", "", "");
    // A count from earlier runs: one conversation must raise it from 2 to 3, not start again at 1.
    writeDword(HKEY_CURRENT_USER, kQuickPm, "ann", 2);
    startBoth();
    EXPECT_FALSE(isChecked(app.control(kRobot, ID_CHK_DADER)));
    const int ann = messenger.openConversation("Ann (ann) - Instant Message", "ann: hi");
    const int me = messenger.openConversation("me - Instant Message", "me: hi");
    // Two skip lines are needed, one for each conversation. After the first alone, the other
    // window might not have been looked at yet, and its empty event list would prove nothing.
    ASSERT_TRUE(waitFor([&] {
        const std::string log = app.logText();
        const size_t first = log.find("PM detected, robot disabled... skipping.");
        return first != std::string::npos &&
               log.find("PM detected, robot disabled... skipping.", first + 1) != std::string::npos;
    }));
    EXPECT_EQ(events(ann), "");
    EXPECT_EQ(events(me), "");
    DWORD count = 0;
    EXPECT_TRUE(readDword(HKEY_CURRENT_USER, kQuickPm, "ann", count));
    EXPECT_EQ(count, 3u);
    EXPECT_FALSE(valueExists(HKEY_CURRENT_USER, kQuickPm, "me"));

    // Switched on through the menu, it still never answers windows it has seen.
    app.command(ID_MNU_ROBOT);
    EXPECT_TRUE(isChecked(app.control(kRobot, ID_CHK_DADER)));
    // Gives the robot, now on, time to pass over the open windows again.
    Sleep(2200);
    EXPECT_EQ(events(ann), "");
}

TEST_F(Robot, QuickPmKeepsTheFiftyMostFrequentAndOpensThemByCommand) {
    // p100 to p159 get the counts 1 to 60, so a higher number in the name means a more frequent
    // partner.
    for (int i = 0; i < 60; ++i)
        writeDword(HKEY_CURRENT_USER, kQuickPm, ("p" + std::to_string(100 + i)).c_str(), static_cast<DWORD>(i + 1));
    startBoth();
    // Sixty entries are cut to fifty at start: the ten lowest counts, p100 to p109, are gone from
    // the registry.
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(valueExists(HKEY_CURRENT_USER, kQuickPm, ("p" + std::to_string(100 + i)).c_str()), i >= 10) << i;
    app.command(ID_MNU_QUICKPM);      // the most frequent
    // Menu entries run from the highest count down. Offset 0 is p159 with 60; offset 19 is the one
    // with 60 - 19 = 41, which is p140.
    app.command(ID_MNU_QUICKPM + 19); // the twentieth
    EXPECT_TRUE(waitFor([&] { return shellOpened() == "ymsgr:sendIM?p159\nymsgr:sendIM?p140\n"; }))
        << shellOpened();

    // Counted in this run, read back after a restart.
    const int n = messenger.openConversation("p159 - Instant Message", "");
    ASSERT_TRUE(waitFor([&] {
        DWORD c = 0;
        // 60 plus this conversation. The empty text shows that a partner counts without having
        // said anything.
        return readDword(HKEY_CURRENT_USER, kQuickPm, "p159", c) && c == 61;
    }));
    EXPECT_EQ(events(n), "");
    EXPECT_EQ(app.exitProgram(), 0);
    QuorvelApp again;
    startIdle(again);
    DWORD count = 0;
    EXPECT_TRUE(readDword(HKEY_CURRENT_USER, kQuickPm, "p159", count));
    EXPECT_EQ(count, 61u);
    // The lowest of the fifty kept is still there, so the restart cut nothing further.
    EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, kQuickPm, "p110"));
    again.command(ID_MNU_QUICKPM);
    // The log is cumulative: the first two lines are from the earlier run and only the last is
    // new.
    EXPECT_TRUE(waitFor([&] { return shellOpened() == "ymsgr:sendIM?p159\nymsgr:sendIM?p140\nymsgr:sendIM?p159\n"; }))
        << shellOpened();
}

TEST_F(Robot, FirstStartCreatesTheDaderKeyAndThePageEditsRules) {
    startIdle(app);
    DWORD type = 0;
    // The length is given because the bytes contain zeros, at which a plain literal would end.
    // They are a little-endian DWORD 1: the general rule starts switched on.
    EXPECT_EQ(rawValue(kDader, "", &type), std::string("\x01\0\0\0", 4));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(rawValue(kDader, "Answer"), sz("Modify this with your answer! Hold CTRL and click, to insert macros!"));
    EXPECT_EQ(rawValue(kDader, "AnswerBuzz"), sz("Anti-BUZZ answer. Use %buzzOff% as a random \"friendly\" message."));
    EXPECT_EQ(rawValue(kDader, "AnswerTarget"),
              sz("<general> item contains all other IDs that don't belong to any other answer."));
    EXPECT_EQ(answerNames(), (std::vector<std::string>{"<general>"}));
    EXPECT_TRUE(keyExists(kQuickPm));

    HWND page = app.page(kRobot);
    auto create = [&](const std::string &name) {
        setText(app.control(kRobot, ID_EDT_ANSWERNAME), name);
        // Posted, because the click may open a modal message box. SendMessage would not return
        // until that box closed, and the test could never get to answer it.
        PostMessageA(page, WM_COMMAND, MAKEWPARAM(ID_BTN_NEWANSWER, BN_CLICKED),
                     reinterpret_cast<LPARAM>(app.control(kRobot, ID_BTN_NEWANSWER)));
    };
    auto expectBox = [&](const char *caption, const char *text) {
        MessageBoxInfo box;
        ASSERT_TRUE(app.waitMessageBox(box)) << text;
        EXPECT_EQ(box.caption, caption);
        EXPECT_EQ(box.text, text);
        app.answer(box, IDOK);
    };
    create("");
    expectBox("Error", "Enter a name first!");
    create("friends");
    // The click was only posted, so the new row has to be waited for before the same name is tried
    // again.
    ASSERT_TRUE(waitFor([&] { return answerNames().size() == 2; }));
    create("friends");
    expectBox("er", "Duplicate answer name!");
    // A name that climbs out of the Dader key must end in an error box and add no row; the list
    // checked below has just three.
    create("..\\Settings");
    expectBox("err", "Reg error # 3201");
    EXPECT_FALSE(keyExists("Software\\Quorvel\\Settings\\friends"));
    create("zoo");
    ASSERT_TRUE(waitFor([&] { return answerNames().size() == 3; }));
    EXPECT_EQ(answerNames(), (std::vector<std::string>{"<general>", "friends", "zoo"}));
    const std::string zoo = std::string(kDader) + "\\zoo";
    EXPECT_EQ(rawValue(zoo.c_str(), "AnswerBuzz"), sz("%buzzOff%"));

    // Edit the last rule, turn it off, save.
    selectAnswer(VK_END);
    EXPECT_TRUE(IsWindowEnabled(app.control(kRobot, ID_BTN_SAVEANSWER)));
    EXPECT_EQ(windowText(app.control(kRobot, ID_GRP_ANSWER)), "zoo");
    setText(app.control(kRobot, ID_EDT_ANSWERTEXT), "zoo answer 50%");
    setText(app.control(kRobot, ID_EDT_TARGETIDS), "tiger");
    // The click is complete when the call returns, so the registry can be read without waiting.
    click(app.control(kRobot, ID_BTN_SAVEANSWER));
    // Toggling the box stores the flag at once, with no further save: the default value read below
    // is already zero.
    click(app.control(kRobot, ID_CHK_ANSWEROPT));
    EXPECT_EQ(rawValue(zoo.c_str(), "Answer"), sz("zoo answer 50%"));
    EXPECT_EQ(rawValue(zoo.c_str(), "AnswerTarget"), sz("tiger"));
    EXPECT_EQ(rawValue(zoo.c_str(), ""), std::string(4, '\0'));

    // "<general>" stays; the last rule goes with its key.
    selectAnswer(VK_HOME);
    // Deleting "<general>" changes nothing, so all three rows remain.
    click(app.control(kRobot, ID_BTN_DELANSWER));
    EXPECT_EQ(answerNames().size(), 3u);
    selectAnswer(VK_END);
    click(app.control(kRobot, ID_BTN_DELANSWER));
    EXPECT_EQ(answerNames(), (std::vector<std::string>{"<general>", "friends"}));
    EXPECT_FALSE(keyExists(zoo));

    PostMessageA(page, WM_COMMAND, MAKEWPARAM(ID_BTN_TIPS, BN_CLICKED),
                 reinterpret_cast<LPARAM>(app.control(kRobot, ID_BTN_TIPS)));
    MessageBoxInfo tips;
    ASSERT_TRUE(app.waitMessageBox(tips));
    EXPECT_EQ(tips.caption, "Tips");
    // rfind with position 0 can match only at the start, which makes this a "begins with" test.
    EXPECT_EQ(tips.text.rfind("<b>text</b> - makes text bold\n", 0), 0u);
    app.answer(tips, IDOK);
}

TEST_F(Robot, TheEditorTakesNoMoreOfARuleThanIsStored) {
    writeRule("<general>", 1, "a", "b", "c");
    startIdle(app);
    selectAnswer(VK_HOME);
    struct Edit {
        int id;
        const char *value;
        size_t stored;
    } edits[] = {{ID_EDT_ANSWERTEXT, "Answer", 699}, {ID_EDT_BUZZANSWER, "AnswerBuzz", 699},
                 {ID_EDT_TARGETIDS, "AnswerTarget", 399}};
    const std::string pasted(1000, 'x');
    for (const Edit &e : edits) {
        HWND edit = app.control(kRobot, e.id);
        SendMessageA(edit, EM_SETSEL, 0, -1);
        SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
        EXPECT_EQ(windowText(edit).size(), e.stored) << e.value;
    }
    click(app.control(kRobot, ID_BTN_SAVEANSWER));
    for (const Edit &e : edits)
        EXPECT_EQ(rawValue(kDader, e.value), sz(windowText(app.control(kRobot, e.id)))) << e.value;
}

namespace {

// Fills the file name of the program's open or save dialog titled title and confirms it.
bool chooseFile(const QuorvelApp &app, const char *title, const std::string &path) {
    HWND dialog = nullptr;
    if (!waitFor([&] {
            // "#32770" is the window class of standard dialogs. Another process could show one
            // with the same title, so the owner is checked as well.
            dialog = FindWindowA("#32770", title);
            DWORD pid = 0;
            GetWindowThreadProcessId(dialog, &pid);
            return dialog && pid == app.processId();
        }))
        return false;
    HWND name = GetDlgItem(dialog, 0x47c); // cmb13, the file name box
    // The name box may be a combo box, whose text is typed into an Edit child; dialogs without it
    // have a plain edit field, tried next.
    if (name && className(name) == "ComboBox")
        name = FindWindowExA(name, nullptr, "Edit", nullptr);
    if (!name)
        name = GetDlgItem(dialog, 0x480); // edt1
    if (!name)
        return false;
    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    // Posted so that the test isn't held up by whatever the program does, or shows, while
    // confirming.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return waitFor([&] { return !IsWindow(dialog); });
}

std::string fileBytes(const std::string &path) {
    return double_log::readShared(path);
}

} // namespace

TEST_F(Robot, ExportThenImportIntoAFreshProfileKeepsEveryRule) {
    // Its line break is written to the file as \r\n and must be a bare \n again after the import.
    writeRule("<general>", 1, "g\nline2", "gb", "all");
    writeRule("friends", 1, "hey", "", "ann");
    writeRule("quiet", 0, "never", "never", "dave");
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string file = std::string(temp) + "quorvel_robots_" + std::to_string(GetCurrentProcessId()) + ".txt";
    DeleteFileA(file.c_str());
    startIdle(app);
    app.command(ID_MNU_EXPORTROBOT, true);
    ASSERT_TRUE(chooseFile(app, "Save robot", file));
    // A record is name, answer, buzz text, flag and target, separated by \x02 and ended by \x03;
    // the list is written from its last rule to its first. The literals are split because a hex
    // escape swallows following hex digits: "\x02" "0" is two characters, "\x020" would be one.
    const std::string exported = "quiet\x02never\x02never\x02" "0\x02" "dave\x03"
                                 "friends\x02hey\x02\x02" "1\x02" "ann\x03"
                                 "<general>\x02g\r\nline2\x02gb\x02" "1\x02" "all\x03";
    ASSERT_TRUE(waitFor([&] { return fileBytes(file) == exported; })) << hex(fileBytes(file));
    EXPECT_EQ(app.exitProgram(), 0);

    // A fresh profile; the list gains a record too long for the old reader and one whose name leaves Dader.
    wipeKey(HKEY_CURRENT_USER, kDader);
    {
        FILE *f = std::fopen(file.c_str(), "ab");
        ASSERT_TRUE(f);
        // The record is well formed apart from its length, so it tests how an overlong answer is
        // cut.
        const std::string big = "big\x02" + std::string(1500, 'x') + "\x02\x02" "1\x02" "zed\x03";
        std::fwrite(big.data(), 1, big.size(), f);
        std::fputs("..\\Settings\x02" "a\x02" "b\x02" "1\x02" "c\x03", f);
        std::fclose(f);
    }
    QuorvelApp fresh;
    startIdle(fresh);
    fresh.command(ID_MNU_IMPORTROBOT, true);
    ASSERT_TRUE(chooseFile(fresh, "Open file", file));
    MessageBoxInfo box;
    // The record with the climbing name comes first as an error box; the import then still
    // finishes and reports that it is done.
    ASSERT_TRUE(fresh.waitMessageBox(box));
    EXPECT_EQ(box.text, "Reg error # 3201");
    fresh.answer(box, IDOK);
    ASSERT_TRUE(fresh.waitMessageBox(box));
    EXPECT_EQ(box.caption, "Import");
    EXPECT_EQ(box.text, "Import done! Please restart Quorvel now");
    fresh.answer(box, IDOK);
    EXPECT_EQ(fresh.exitProgram(), 0);

    EXPECT_EQ(rawValue(kDader, "Answer"), sz("g\nline2"));
    EXPECT_EQ(rawValue(kDader, "AnswerTarget"), sz("all"));
    const std::string friends = std::string(kDader) + "\\friends", quiet = std::string(kDader) + "\\quiet",
                      big = std::string(kDader) + "\\big";
    EXPECT_EQ(rawValue(friends.c_str(), "Answer"), sz("hey"));
    // An empty string here means that the value exists with no bytes stored; a missing one would
    // read as "<missing>".
    EXPECT_EQ(rawValue(friends.c_str(), "AnswerBuzz"), "");
    EXPECT_EQ(rawValue(friends.c_str(), "AnswerTarget"), sz("ann"));
    EXPECT_EQ(rawValue(quiet.c_str(), ""), std::string(4, '\0'));
    EXPECT_EQ(rawValue(quiet.c_str(), "AnswerTarget"), sz("dave"));
    // Of the 1500 characters, 699 are kept. The target checked next is still "zed", so the cut
    // doesn't shift the fields after it.
    EXPECT_EQ(rawValue(big.c_str(), "Answer"), sz(std::string(699, 'x')));
    EXPECT_EQ(rawValue(big.c_str(), "AnswerTarget"), sz("zed"));
    EXPECT_FALSE(keyExists("Software\\Quorvel\\Settings\\a"));

    // Started only after the importing program has exited, so this list comes from the registry
    // alone.
    QuorvelApp restarted;
    startIdle(restarted);
    EXPECT_EQ(answerNames(&restarted), (std::vector<std::string>{"<general>", "big", "friends", "quiet"}));
    // TearDown doesn't know this file, so the test removes it itself.
    DeleteFileA(file.c_str());
}

TEST_F(Robot, AnExportThatCannotBeWrittenIsReported) {
    writeRule("<general>", 1, "g", "gb", "all");
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string file = std::string(temp) + "quorvel_locked_" + std::to_string(GetCurrentProcessId()) + ".txt";
    // Held open here and shared with nobody: the program cannot create it anew.
    HANDLE held = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    startIdle(app);
    app.command(ID_MNU_EXPORTROBOT, true);
    ASSERT_TRUE(chooseFile(app, "Save robot", file));
    MessageBoxInfo box;
    ASSERT_TRUE(app.waitMessageBox(box));
    EXPECT_EQ(box.caption, "Err");
    EXPECT_EQ(box.text, "Can't write robot list file!");
    app.answer(box, IDOK);
    CloseHandle(held);

    // Once the file is free the same export is written without a word.
    app.command(ID_MNU_EXPORTROBOT, true);
    ASSERT_TRUE(chooseFile(app, "Save robot", file));
    const std::string exported = "<general>\x02g\x02gb\x02" "1\x02" "all\x03";
    EXPECT_TRUE(waitFor([&] { return fileBytes(file) == exported; })) << hex(fileBytes(file));
    EXPECT_FALSE(app.waitMessageBox(box, 1000)) << box.text;
    DeleteFileA(file.c_str());
}

TEST_F(Robot, StartReportsBrokenRulesAndNeverAnswersWindowsOpenBefore) {
    writeRule("<general>", 1, "hi", "", "");
    writeRule("nobuzz", 1, "plain", "", "ann");
    writeDword(HKEY_CURRENT_USER, (std::string(kDader) + "\\broken").c_str(), "", 1); // no "Answer"
    writeDword(HKEY_CURRENT_USER, kSettings, "DaderAutoStart", 1);
    HKEY rule;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, (std::string(kDader) + "\\nobuzz").c_str(), 0, KEY_SET_VALUE, &rule),
              ERROR_SUCCESS);
    // writeRule() stores all four values, so the one that should be missing is removed afterwards.
    RegDeleteValueA(rule, "AnswerBuzz");
    RegCloseKey(rule);
    // startBoth() doesn't fit here: the conversation has to be open before the program starts, and
    // the start halts at a message box that must be answered before the program can become idle.
    ASSERT_TRUE(messenger.start("--reg-id me"));
    const int before = messenger.openConversation("Ann (ann) - Instant Message", "ann: hi");

    ASSERT_TRUE(app.start());
    MessageBoxInfo box;
    ASSERT_TRUE(app.waitMessageBox(box));
    EXPECT_EQ(box.caption, "Err");
    EXPECT_EQ(box.text, "Reg error # 2987");
    app.answer(box, IDOK);
    ASSERT_TRUE(app.waitIdle());
    // The rule without an answer is reported and left out, while the one lacking only its buzz
    // text is kept.
    EXPECT_EQ(answerNames(), (std::vector<std::string>{"<general>", "nobuzz"}));
    EXPECT_TRUE(isChecked(app.control(kRobot, ID_CHK_DADER)));
    EXPECT_TRUE(isChecked(app.control(2, ID_CHK_ROBBYAUTOSTART)));
    // The box is checked by now, yet windows found at start were logged as skipped with the robot
    // off; that is why Ann's first window stays unanswered.
    EXPECT_NE(app.logText().find("PM detected, robot disabled... skipping."), std::string::npos) << app.logText();
    Sleep(2500);
    EXPECT_EQ(events(before), "");

    // The rule without a buzz text loaded with an empty one: a buzz gets an empty reply.
    const int buzz = messenger.openConversation("Ann (ann) - Instant Message", "ann: BUZZ!!");
    EXPECT_TRUE(settled(buzz, "getobject\nsettext \nclick\nnote " + kNote + "\n")) << events(buzz);
}
