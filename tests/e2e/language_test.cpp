// The language popup of the running program: each shipped language relabels
// the interface, the choice survives a restart, a broken file changes nothing.
// The expected texts come from the shipped files, read with CLanguage.
// (Menus are checked in-process by the Windows-side tests: Wine does not let
// another process read them.)
#include "e2e/e2e.h"

#include "test_paths.h"
#include "ui/control_ids.h"
#include "ui/language.h"

#include <commctrl.h>

#include <string>
#include <vector>

using namespace e2e;

namespace {
constexpr char kSettings[] = "Software\\Quorvel\\Settings";
constexpr int kStatus = 0, kRobot = 1, kOptions = 2, kLog = 3;
constexpr char kLangFolder[] = QUORVEL_DIST_DIR "\\lang";

struct Language {
    int command;
    const char *name;
};
// Each differs from the one before it, beginning with the English of the start.
const Language kSwitches[] = {
    {ID_MNU_ROMANA, "Romana"}, {ID_MNU_ESPANOL, "Espanol"}, {ID_MNU_RUSSIAN, "Russian"}, {ID_MNU_ENGLISH, "English"}};

// Memory inside the program, for the messages whose pointers the system does
// not carry from one process to another.
class RemoteMemory {
public:
    RemoteMemory(HWND window, size_t size) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (process_ && size)
            block_ = static_cast<char *>(VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    }
    ~RemoteMemory() {
        if (block_)
            VirtualFreeEx(process_, block_, 0, MEM_RELEASE);
        if (process_)
            CloseHandle(process_);
    }
    RemoteMemory(const RemoteMemory &) = delete;
    RemoteMemory &operator=(const RemoteMemory &) = delete;

    char *block() const { return block_; }
    bool write(const void *at, const void *data, size_t n) const {
        return WriteProcessMemory(process_, const_cast<void *>(at), data, n, nullptr) != FALSE;
    }
    bool read(const void *at, void *data, size_t n) const {
        SIZE_T got = 0;
        return ReadProcessMemory(process_, at, data, n, &got) && got == n;
    }
    // A NUL-terminated text at an address of the program, read page by page
    // so that no read runs past the text's own page.
    std::string text(const char *at) const {
        std::string out;
        const uintptr_t kPage = 4096;
        while (out.size() < 4096) {
            size_t n = kPage - reinterpret_cast<uintptr_t>(at) % kPage;
            std::vector<char> chunk(n);
            if (!read(at, chunk.data(), n))
                return "<unreadable>";
            for (char c : chunk) {
                if (c == '\0')
                    return out;
                out.push_back(c);
            }
            at += n;
        }
        return out;
    }

private:
    HANDLE process_ = nullptr;
    char *block_ = nullptr;
};

// The caption a tab of ID_TAB_PAGES prints: the text its item data points at.
std::string tabCaption(const QuorvelApp &app, int n) {
    HWND tabs = app.mainControl(ID_TAB_PAGES);
    RemoteMemory remote(tabs, sizeof(TCITEMA));
    TCITEMA item = {};
    item.mask = TCIF_PARAM;
    if (!remote.block() || !remote.write(remote.block(), &item, sizeof item))
        return "<no memory>";
    DWORD_PTR ok = 0;
    SendMessageTimeoutA(tabs, TCM_GETITEMA, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(remote.block()),
                        SMTO_ABORTIFHUNG, 5000, &ok);
    if (!ok || !remote.read(remote.block(), &item, sizeof item))
        return "<no item>";
    return remote.text(reinterpret_cast<const char *>(item.lParam));
}

struct FindTips {
    DWORD pid;
    std::vector<HWND> found;
};

BOOL CALLBACK findTipsProc(HWND window, LPARAM lParam) {
    auto *find = reinterpret_cast<FindTips *>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == find->pid && className(window) == TOOLTIPS_CLASSA)
        find->found.push_back(window);
    return TRUE;
}

// The tip the program's tooltip window holds for a control. The tooltip
// hands back at most 80 characters of it.
std::string tipOf(const QuorvelApp &app, HWND control) {
    FindTips find{app.processId(), {}};
    EnumWindows(findTipsProc, reinterpret_cast<LPARAM>(&find));
    for (HWND tips : find.found) {
        constexpr size_t kText = 1024;
        RemoteMemory remote(tips, sizeof(TTTOOLINFOA) + kText);
        if (!remote.block())
            continue;
        char *remoteText = remote.block() + sizeof(TTTOOLINFOA);
        TTTOOLINFOA info = {};
        info.cbSize = TTTOOLINFOA_V2_SIZE;
        info.hwnd = control;
        info.uId = reinterpret_cast<UINT_PTR>(control);
        info.lpszText = remoteText;
        const std::vector<char> zeros(kText);
        remote.write(remote.block(), &info, sizeof info);
        remote.write(remoteText, zeros.data(), kText);
        DWORD_PTR known = 0;
        SendMessageTimeoutA(tips, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(remote.block()), SMTO_ABORTIFHUNG,
                            5000, &known);
        if (known)
            return remote.text(remoteText);
    }
    return "<no tool>";
}

std::string shownPart(const std::string &tip) {
    return tip.substr(0, 79);
}

// A sample of what the switch relabels, read from the running program.
struct Sample {
    std::string keepOnTop, setPs, robot, startup, moduloCaption, logTitle;
    std::string tabs[4];
    std::string keepOnTopTip, statusBoxTip, moduloTip;
};

Sample readSample(const QuorvelApp &app) {
    Sample s;
    s.keepOnTop = windowText(app.mainControl(ID_CHK_KEEPONTOP));
    s.setPs = windowText(app.control(kStatus, ID_RAD_SETPS));
    s.robot = windowText(app.control(kRobot, ID_CHK_DADER));
    s.startup = windowText(app.control(kOptions, ID_CHK_STARTUP));
    s.moduloCaption = windowText(app.control(kOptions, ID_STC_MODULOSECONDS));
    s.logTitle = windowText(app.control(kLog, ID_STC_LOGTITLE));
    for (int n = 0; n < 4; ++n)
        s.tabs[n] = tabCaption(app, n);
    s.keepOnTopTip = shownPart(tipOf(app, app.mainControl(ID_CHK_KEEPONTOP)));
    s.statusBoxTip = shownPart(tipOf(app, FindWindowExA(app.control(kStatus, ID_CMB_STATUS), nullptr, "Edit", nullptr)));
    s.moduloTip = shownPart(tipOf(app, app.control(kOptions, ID_EDT_MODULOSECONDS)));
    return s;
}

Sample expectedSample(const CLanguage &lang) {
    Sample s;
    s.keepOnTop = lang.label(0);
    s.setPs = lang.label(5);
    s.robot = lang.label(22);
    s.startup = lang.label(29);
    s.moduloCaption = lang.label(52);
    s.logTitle = lang.label(36);
    for (int n = 0; n < 4; ++n)
        s.tabs[n] = lang.label(static_cast<uint8_t>(1 + n));
    s.keepOnTopTip = shownPart(lang.tip(2));
    s.statusBoxTip = shownPart(lang.tip(1));
    s.moduloTip = shownPart(lang.tip(40));
    return s;
}

void expectSample(const Sample &got, const Sample &want) {
    EXPECT_EQ(got.keepOnTop, want.keepOnTop);
    EXPECT_EQ(got.setPs, want.setPs);
    EXPECT_EQ(got.robot, want.robot);
    EXPECT_EQ(got.startup, want.startup);
    EXPECT_EQ(got.moduloCaption, want.moduloCaption);
    EXPECT_EQ(got.logTitle, want.logTitle);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(got.tabs[n], want.tabs[n]) << "tab " << n;
    EXPECT_EQ(got.keepOnTopTip, want.keepOnTopTip);
    EXPECT_EQ(got.statusBoxTip, want.statusBoxTip);
    EXPECT_EQ(got.moduloTip, want.moduloTip);
}

CLanguage &shipped(CLanguage &lang, const char *name) {
    EXPECT_TRUE(lang.loadLanguage(kLangFolder, name)) << name;
    return lang;
}

} // namespace

TEST_F(E2E, EachLanguageRelabelsTheInterfaceAndKeepsTheUsersValues) {
    seedSettings();
    QuorvelApp app;
    startIdle(app);
    CLanguage english;
    expectSample(readSample(app), expectedSample(shipped(english, "English")));

    HWND modulo = app.control(kOptions, ID_EDT_MODULOSECONDS);
    HWND paused = app.control(kOptions, ID_EDT_WINAMPPAUSE);
    HWND date = app.control(kOptions, ID_EDT_FORMATDATA);
    for (const Language &l : kSwitches) {
        SCOPED_TRACE(l.name);
        setText(modulo, "9");
        setText(paused, "paused here");
        setText(date, "yyyy-MM-dd");
        app.command(l.command);
        CLanguage lang;
        expectSample(readSample(app), expectedSample(shipped(lang, l.name)));
        EXPECT_EQ(windowText(modulo), lang.label(53));
        EXPECT_EQ(windowText(paused), "paused here");
        EXPECT_EQ(windowText(date), "yyyy-MM-dd");
        EXPECT_EQ(windowText(app.control(kLog, ID_BTN_CLEARLOG)), "Clear");
        EXPECT_EQ(windowText(app.control(kStatus, ID_CHK_AUTODETECT)), "auto-detect");
        std::string stored;
        EXPECT_TRUE(readString(HKEY_CURRENT_USER, kSettings, "Language", stored));
        EXPECT_EQ(stored, l.name);
    }
    EXPECT_EQ(app.exitProgram(), 0);
}

TEST_F(E2E, TheChosenLanguageIsStoredAndUsedAfterARestart) {
    seedSettings();
    CLanguage espanol;
    shipped(espanol, "Espanol");
    writeString(HKEY_CURRENT_USER, kSettings, "ModuloSeconds", "9");
    {
        QuorvelApp app;
        startIdle(app);
        app.command(ID_MNU_ESPANOL);
        // The pages first shown after the switch look as if they had been there for it.
        EXPECT_EQ(windowText(app.control(kOptions, ID_EDT_MODULOSECONDS)), espanol.label(53));
        const struct {
            int id;
            uint8_t tip;
        } switchedTips[] = {{ID_LST_ANSWERS, 22}, {ID_BTN_NEWANSWER, 23}, {ID_EDT_ANSWERNAME, 24}};
        for (const auto &t : switchedTips)
            EXPECT_EQ(tipOf(app, app.control(kRobot, t.id)), shownPart(espanol.tip(t.tip))) << t.id;
        // (Whether the terminating zero was counted cannot be seen from here:
        // the system stores one anyway when the byte after the text is zero.)
        std::string stored;
        EXPECT_TRUE(readString(HKEY_CURRENT_USER, kSettings, "Language", stored));
        EXPECT_EQ(stored, "Espanol");
        EXPECT_EQ(app.exitProgram(), 0);
    }
    QuorvelApp again;
    startIdle(again);
    expectSample(readSample(again), expectedSample(espanol));
    EXPECT_EQ(again.exitProgram(), 0);
}

TEST_F(E2E, ABrokenLanguageFileIsReportedAndChangesNothing) {
    // A copy of the program whose Espanol.lng carries the wrong version.
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string folder = std::string(temp) + "quorvel-badlang";
    const std::string lang = folder + "\\lang";
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA(lang.c_str(), nullptr);
    const std::string exe = folder + "\\quorvel.exe";
    const std::string bridge = folder + "\\Ostrevan.dll";
    ASSERT_TRUE(CopyFileA(QUORVEL_EXE, exe.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(QUORVEL_DOUBLES_DIR "\\Ostrevan.dll", bridge.c_str(), FALSE));
    for (const char *name : {"English", "Romana", "Russian"}) {
        const std::string file = std::string("\\") + name + ".lng";
        ASSERT_TRUE(CopyFileA((kLangFolder + file).c_str(), (lang + file).c_str(), FALSE));
    }
    const std::string broken = lang + "\\Espanol.lng";
    HANDLE f = CreateFileA(broken.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    const char kBroken[] = "; broken\r\n1.17\r\n15 54 41 2\r\nmessage;\r\n";
    DWORD written = 0;
    WriteFile(f, kBroken, sizeof kBroken - 1, &written, nullptr);
    CloseHandle(f);

    seedSettings();
    {
        QuorvelApp app;
        ASSERT_TRUE(app.start("", exe));
        ASSERT_TRUE(app.waitIdle());
        const Sample before = readSample(app);
        CLanguage english;
        expectSample(before, expectedSample(shipped(english, "English")));
        HWND modulo = app.control(kOptions, ID_EDT_MODULOSECONDS);
        setText(modulo, "9");

        app.command(ID_MNU_ESPANOL, true);
        MessageBoxInfo box;
        ASSERT_TRUE(app.waitMessageBox(box));
        EXPECT_EQ(box.caption, "Err");
        EXPECT_EQ(box.text, "Language file corrupt! Cannot switch.");
        EXPECT_EQ(GetWindow(box.window, GW_OWNER), app.mainWindow());
        EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
        bool icon = false;
        for (HWND c = GetWindow(box.window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            icon = icon || (className(c) == "Static" && (GetWindowLongA(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
                            IsWindowVisible(c));
        EXPECT_TRUE(icon) << "the box shows an icon";
        ASSERT_TRUE(app.answer(box, IDOK));

        expectSample(readSample(app), before);
        EXPECT_EQ(windowText(modulo), "9");
        EXPECT_FALSE(valueExists(HKEY_CURRENT_USER, kSettings, "Language"));

        // The table is still whole: another switch works.
        app.command(ID_MNU_ROMANA);
        CLanguage romana;
        expectSample(readSample(app), expectedSample(shipped(romana, "Romana")));
        EXPECT_EQ(app.exitProgram(), 0);
    }
    for (const char *name : {"English", "Romana", "Russian", "Espanol"})
        DeleteFileA((lang + "\\" + name + ".lng").c_str());
    RemoveDirectoryA(lang.c_str());
    DeleteFileA(exe.c_str());
    DeleteFileA(bridge.c_str());
    RemoveDirectoryA(folder.c_str());
}
