// Settings are never lost: what cannot be read is never written over, every
// text keeps what its control accepts, changes are saved as they happen, and
// registry failures are reported rather than taken for a first run.
#include "e2e/e2e.h"

#include "doubles/yahoo/yahoo_double_control.h"
#include "test_paths.h"
#include "ui/control_ids.h"

#include <aclapi.h>

#include <fstream>
#include <string>

using namespace e2e;

namespace {
constexpr char kSettings[] = "Software\\Quorvel\\Settings";
constexpr char kRun[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kDader[] = "Software\\Quorvel\\Dader";
constexpr char kSavedList[] = "Software\\Quorvel\\CustomLists\\john";
constexpr int kStatus = 0, kRobot = 1, kOptions = 2;

std::string text(const char *name) {
    std::string v = "<missing>";
    readString(HKEY_CURRENT_USER, kSettings, name, v);
    return v;
}

DWORD valueType(const char *name) {
    DWORD type = REG_NONE;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettings, 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
        RegQueryValueExA(key, name, nullptr, &type, nullptr, nullptr);
        RegCloseKey(key);
    }
    return type;
}

size_t occurrences(const std::string &text, const std::string &what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Denies everyone the given rights on a key of the current user until it is
// destroyed; the test itself keeps the right to change the key's security.
class DeniedKey {
public:
    DeniedKey(const char *path, DWORD rights) : path_(path) {
        SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
        PSID everyone = nullptr;
        AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
        EXPLICIT_ACCESSA entries[2] = {};
        entries[0].grfAccessPermissions = rights;
        entries[0].grfAccessMode = DENY_ACCESS;
        entries[1].grfAccessPermissions = KEY_ALL_ACCESS & ~rights;
        entries[1].grfAccessMode = GRANT_ACCESS;
        for (EXPLICIT_ACCESSA &e : entries) {
            e.Trustee.TrusteeForm = TRUSTEE_IS_SID;
            e.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
            e.Trustee.ptstrName = static_cast<LPSTR>(everyone);
        }
        PACL acl = nullptr;
        SetEntriesInAclA(2, entries, nullptr, &acl);
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, WRITE_DAC, &key) == ERROR_SUCCESS) {
            applied_ = SetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, acl,
                                       nullptr) == ERROR_SUCCESS;
            RegCloseKey(key);
        }
        LocalFree(acl);
        FreeSid(everyone);
    }
    ~DeniedKey() {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, path_, 0, WRITE_DAC, &key) == ERROR_SUCCESS) {
            SetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION,
                            nullptr, nullptr, nullptr, nullptr);
            RegCloseKey(key);
        }
    }
    // Whether the registry now refuses the rights to this process too.
    bool refuses(DWORD rights) const {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, path_, 0, rights, &key) != ERROR_SUCCESS)
            return applied_;
        RegCloseKey(key);
        return false;
    }

private:
    const char *path_;
    bool applied_ = false;
};

// A button pressed as a user does, without waiting for the box it may open.
void postClick(QuorvelApp &app, int page, int id) {
    PostMessageA(app.page(page), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(app.control(page, id)));
}

void answerBox(QuorvelApp &app, const char *caption, const char *text) {
    MessageBoxInfo box;
    ASSERT_TRUE(app.waitMessageBox(box));
    EXPECT_EQ(box.caption, caption);
    EXPECT_EQ(box.text, text);
    ASSERT_TRUE(app.answer(box, IDOK));
}
} // namespace

TEST_F(E2E, TextsLongerThanTheOldBufferAreKeptWhole) {
    seedSettings();
    const std::string stored(258, 't');                  // fits the template box (260)
    writeString(HKEY_CURRENT_USER, kSettings, "MediaFormat", stored);
    writeString(HKEY_CURRENT_USER, kSettings, "WinampPause", std::string(300, 'p')); // the field takes 100
    QuorvelApp app;
    startIdle(app);
    EXPECT_EQ(windowText(app.control(kStatus, ID_CMB_STATUS)), stored);
    EXPECT_EQ(windowText(app.control(kOptions, ID_EDT_WINAMPPAUSE)).find('p'), std::string::npos)
        << "not loaded, not cut";
    EXPECT_NE(app.logText().find("Setting WinampPause cannot be read; it is kept as stored"), std::string::npos);
    EXPECT_EQ(app.exitProgram(), 0);
    EXPECT_EQ(text("MediaFormat"), stored);
    EXPECT_EQ(text("WinampPause"), std::string(300, 'p'));
}

TEST_F(E2E, AValueOfTheWrongTypeIsNeitherAppliedNorWrittenOver) {
    seedSettings();
    writeString(HKEY_CURRENT_USER, kSettings, "KeepOnTop", "1");
    writeDword(HKEY_CURRENT_USER, kSettings, "MediaFormat", 5);
    QuorvelApp app;
    startIdle(app);
    EXPECT_FALSE(isChecked(app.mainControl(ID_CHK_KEEPONTOP)));
    EXPECT_EQ(app.exitProgram(), 0);
    EXPECT_EQ(valueType("KeepOnTop"), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(text("KeepOnTop"), "1");
    EXPECT_EQ(valueType("MediaFormat"), static_cast<DWORD>(REG_DWORD));
}

TEST_F(E2E, AnUnreadableValueIsSavedOnceTheUserChangesIt) {
    seedSettings();
    writeString(HKEY_CURRENT_USER, kSettings, "KeepOnTop", "1");
    QuorvelApp app;
    startIdle(app);
    click(app.mainControl(ID_CHK_KEEPONTOP));
    EXPECT_EQ(app.exitProgram(), 0);
    DWORD keepOnTop = 0;
    ASSERT_TRUE(readDword(HKEY_CURRENT_USER, kSettings, "KeepOnTop", keepOnTop));
    EXPECT_EQ(keepOnTop, 1u);
}

TEST_F(E2E, AChangedSettingIsSavedWithoutWaitingForExit) {
    seedSettings();
    QuorvelApp app;
    startIdle(app);
    click(app.mainControl(ID_CHK_KEEPONTOP));
    setText(app.control(kStatus, ID_CMB_STATUS), "saved before the crash");
    DWORD keepOnTop = 0;
    EXPECT_TRUE(waitFor([&] {
        return readDword(HKEY_CURRENT_USER, kSettings, "KeepOnTop", keepOnTop) && keepOnTop == 1 &&
               text("MediaFormat") == "saved before the crash";
    }, 8000));
    app.kill(); // no exit: only what was saved on the way survives
    EXPECT_EQ(text("MediaFormat"), "saved before the crash");
}

TEST_F(E2E, AnUnreadableSettingsKeyIsReportedAndNotTakenForAFirstRun) {
    seedSettings();
    writeString(HKEY_CURRENT_USER, kSettings, "MediaFormat", "mine");
    writeDword(HKEY_CURRENT_USER, kSettings, "KeepOnTop", 1);
    {
        DeniedKey denied(kSettings, KEY_QUERY_VALUE);
        if (!denied.refuses(KEY_QUERY_VALUE))
            GTEST_SKIP() << "this registry does not enforce key security";
        QuorvelApp app;
        ASSERT_TRUE(app.start());
        answerBox(app, "Error", "Can't acces registry::getSettings ()");
        ASSERT_TRUE(app.waitIdle());
        EXPECT_FALSE(valueExists(HKEY_CURRENT_USER, kRun, "Quorvel")) << "no first run";
        EXPECT_EQ(app.exitProgram(), 0);
    }
    EXPECT_EQ(text("MediaFormat"), "mine");
    DWORD keepOnTop = 0;
    EXPECT_TRUE(readDword(HKEY_CURRENT_USER, kSettings, "KeepOnTop", keepOnTop));
    EXPECT_EQ(keepOnTop, 1u);
}

TEST_F(E2E, AnUnreadableRunKeyIsReportedAndTheSettingsStillLoad) {
    seedSettings();
    writeDword(HKEY_CURRENT_USER, kSettings, "KeepOnTop", 1);
    writeString(HKEY_CURRENT_USER, kSettings, "MediaFormat", "mine");
    DeniedKey denied(kRun, KEY_QUERY_VALUE);
    if (!denied.refuses(KEY_QUERY_VALUE))
        GTEST_SKIP() << "this registry does not enforce key security";
    QuorvelApp app;
    ASSERT_TRUE(app.start());
    answerBox(app, "Error", "Can't acces registry::getSettings ()");
    ASSERT_TRUE(app.waitIdle());
    EXPECT_TRUE(isChecked(app.mainControl(ID_CHK_KEEPONTOP)));
    EXPECT_EQ(windowText(app.control(kStatus, ID_CMB_STATUS)), "mine");
    EXPECT_EQ(app.exitProgram(), 0);
    EXPECT_EQ(text("MediaFormat"), "mine");
}

TEST_F(E2E, AFailedWriteIsLoggedOnceAndTheRestIsStillSaved) {
    seedSettings();
    writeString(HKEY_CURRENT_USER, kSettings, "MediaFormat", "kept");
    DeniedKey denied(kSettings, KEY_SET_VALUE);
    if (!denied.refuses(KEY_SET_VALUE))
        GTEST_SKIP() << "this registry does not enforce key security";
    QuorvelApp app;
    startIdle(app);
    click(app.mainControl(ID_CHK_KEEPONTOP));
    EXPECT_TRUE(waitFor([&] { return app.logText().find("cannot be saved now") != std::string::npos; }, 8000))
        << app.logText();
    click(app.mainControl(ID_CHK_KEEPONTOP));
    Sleep(3000); // the second save fails the same way
    EXPECT_EQ(occurrences(app.logText(), "cannot be saved now"), 1u) << app.logText();
    EXPECT_TRUE(app.running());
    app.kill();
    EXPECT_EQ(text("MediaFormat"), "kept");
}

TEST_F(E2E, AReadOnlyRobotKeyStillLoadsAndAFailedSaveIsReportedAndKeepsTheRule) {
    seedSettings();
    writeDword(HKEY_CURRENT_USER, kDader, "", 1);
    writeString(HKEY_CURRENT_USER, kDader, "Answer", "stored answer");
    writeString(HKEY_CURRENT_USER, kDader, "AnswerBuzz", "stored buzz");
    writeString(HKEY_CURRENT_USER, kDader, "AnswerTarget", "stored target");
    DeniedKey denied(kDader, KEY_SET_VALUE | KEY_CREATE_SUB_KEY);
    if (!denied.refuses(KEY_SET_VALUE))
        GTEST_SKIP() << "this registry does not enforce key security";
    QuorvelApp app;
    startIdle(app); // no box: the rules are read as they are
    HWND list = app.control(kRobot, ID_LST_ANSWERS);
    SendMessageA(list, WM_KEYDOWN, VK_HOME, 0);
    SendMessageA(list, WM_KEYUP, VK_HOME, 0);
    EXPECT_EQ(windowText(app.control(kRobot, ID_EDT_ANSWERTEXT)), "stored answer");
    setText(app.control(kRobot, ID_EDT_ANSWERTEXT), "new answer");
    postClick(app, kRobot, ID_BTN_SAVEANSWER);
    answerBox(app, "er", "reg err # 4186");
    EXPECT_TRUE(app.running());
    app.kill();
    std::string answer;
    EXPECT_TRUE(readString(HKEY_CURRENT_USER, kDader, "Answer", answer));
    EXPECT_EQ(answer, "stored answer");
}

TEST_F(E2E, AReadOnlySavedStatusListIsReportedAndKeepsItsTemplates) {
    ASSERT_TRUE(yahoo_double::registerProxy());
    yahoo_double::wipeRegistry();
    seedSettings();
    for (const char *m : {"PlayerAutoDet", "UseGT", "UseMSN", "UseTrillian", "UseSkype"})
        writeDword(HKEY_CURRENT_USER, kSettings, m, 0);
    writeString(HKEY_CURRENT_USER, kSavedList, "0123456789abcdef0123456789abcdef", "kept template");
    yahoo_double::Process messenger;
    ASSERT_TRUE(messenger.start("--reg-id john"));
    {
        DeniedKey denied(kSavedList, KEY_SET_VALUE);
        if (!denied.refuses(KEY_SET_VALUE))
            GTEST_SKIP() << "this registry does not enforce key security";
        QuorvelApp app;
        startIdle(app);
        setText(app.control(kStatus, ID_CMB_STATUS), "not savable");
        postClick(app, kStatus, ID_BTN_SAVESTATUS);
        answerBox(app, "Error", "Error writing new status to Reg.");
        EXPECT_TRUE(app.running());
        app.kill();
    }
    messenger.stop();
    yahoo_double::wipeRegistry();
    std::string kept;
    EXPECT_TRUE(readString(HKEY_CURRENT_USER, kSavedList, "0123456789abcdef0123456789abcdef", kept));
    EXPECT_EQ(kept, "kept template");
    HKEY list;
    DWORD values = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kSavedList, 0, KEY_QUERY_VALUE, &list), ERROR_SUCCESS);
    RegQueryInfoKeyA(list, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(list);
    EXPECT_EQ(values, 1u);
}

TEST_F(E2E, AHugeMessageFileFillsTheListUpToItsCap) {
    seedSettings();
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    const std::string path = std::string(folder) + "quorvel-lines.txt";
    {
        std::ofstream out(path, std::ios::binary);
        for (int n = 0; n < 20000; ++n)
            out << n << '\n';
    }
    writeString(HKEY_CURRENT_USER, kSettings, "LastMsgFile", path);
    QuorvelApp app;
    startIdle(app);
    EXPECT_EQ(SendMessageA(app.control(kStatus, ID_CMB_MSGLINES), CB_GETCOUNT, 0, 0), 10000);
    EXPECT_NE(app.logText().find("Message file: only the first 10000 lines are listed"), std::string::npos);
    EXPECT_EQ(app.exitProgram(), 0);
    DeleteFileA(path.c_str());
}

TEST_F(E2E, CtrlShiftPTogglesTheAlertOnlyWhileBothKeysAreDown) {
    seedSettings();
    QuorvelApp app;
    startIdle(app);
    const DWORD programThread = GetWindowThreadProcessId(app.mainWindow(), nullptr);
    ASSERT_TRUE(AttachThreadInput(GetCurrentThreadId(), programThread, TRUE));
    BYTE keys[256] = {};
    keys[VK_CONTROL] = 0x80;
    keys[VK_SHIFT] = 0x01; // toggled, not held
    SetKeyboardState(keys);
    SendMessageA(app.mainWindow(), WM_CHAR, 16, 0);
    EXPECT_NE(app.statusBarText(1), "Toggled alert");
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    SendMessageA(app.mainWindow(), WM_CHAR, 16, 0);
    EXPECT_EQ(app.statusBarText(1), "Toggled alert");
    BYTE none[256] = {};
    SetKeyboardState(none);
    AttachThreadInput(GetCurrentThreadId(), programThread, FALSE);
    EXPECT_EQ(app.exitProgram(), 0);
}

namespace {
// Values whose defaults differ from what is stored, on every kind of surface.
void seedOwnValues() {
    writeString(HKEY_CURRENT_USER, kSettings, "MediaFormat", "mine");
    writeString(HKEY_CURRENT_USER, kSettings, "WinampPause", "held");
    writeDword(HKEY_CURRENT_USER, kSettings, "KeepOnTop", 1);
    writeDword(HKEY_CURRENT_USER, kSettings, "NoPlayerStatusFlag", 1);
    writeDword(HKEY_CURRENT_USER, kSettings, "DaderCloseAll", 1);
}

void expectOwnValues(const char *when) {
    DWORD keepOnTop = 0, noPlayer = 0, closeAll = 0, skype = 0;
    EXPECT_EQ(text("MediaFormat"), "mine") << when;
    EXPECT_EQ(text("WinampPause"), "held") << when;
    EXPECT_TRUE(readDword(HKEY_CURRENT_USER, kSettings, "KeepOnTop", keepOnTop) && keepOnTop == 1) << when;
    EXPECT_TRUE(readDword(HKEY_CURRENT_USER, kSettings, "NoPlayerStatusFlag", noPlayer) && noPlayer == 1) << when;
    EXPECT_TRUE(readDword(HKEY_CURRENT_USER, kSettings, "DaderCloseAll", closeAll) && closeAll == 1) << when;
    // Not stored: on by default, and never written as off.
    EXPECT_TRUE(!readDword(HKEY_CURRENT_USER, kSettings, "UseSkype", skype) || skype == 1) << when;
}
} // namespace

TEST_F(E2E, EndingWhileABoxOfTheLoadingIsOpenKeepsTheStoredSettings) {
    constexpr char kBridge[] = QUORVEL_DIST_DIR "\\Ostrevan.dll";
    struct Case {
        const char *what;
        bool upgradeNote; // else the missing Trillian bridge
        bool endOfSession; // else Exit from the tray menu
    } cases[] = {
        {"upgrade note, Exit", true, false},
        {"upgrade note, end of session", true, true},
        {"missing bridge, Exit", false, false},
        {"missing bridge, end of session", false, true},
    };
    for (const Case &c : cases) {
        wipeProgramKeys();
        seedSettings();
        seedOwnValues();
        if (c.upgradeNote) {
            writeDword(HKEY_CURRENT_USER, kSettings, "Version", 150);
            writeDword(HKEY_CURRENT_USER, kSettings, "UseTrillian", 0);
        } else {
            ASSERT_TRUE(DeleteFileA(kBridge));
        }
        QuorvelApp app;
        ASSERT_TRUE(app.start());
        MessageBoxInfo box;
        const bool shown = app.waitMessageBox(box) && app.waitMainWindow();
        if (shown && c.endOfSession) {
            DWORD_PTR result = 0;
            SendMessageTimeoutA(app.mainWindow(), WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 10000, &result);
        } else if (shown) {
            app.command(ID_MNU_EXIT, true);
            EXPECT_EQ(app.waitExit(), 0) << c.what;
        }
        app.kill();
        if (!c.upgradeNote)
            CopyFileA(QUORVEL_DOUBLES_DIR "\\Ostrevan.dll", kBridge, FALSE);
        ASSERT_TRUE(shown) << c.what;
        EXPECT_EQ(box.caption, c.upgradeNote ? "Quorvel 1.51" : "Error") << c.what;
        expectOwnValues(c.what);
    }
}

TEST_F(E2E, ASaveAfterASurvivedEndOfSessionKeepsThePageSettings) {
    seedSettings();
    seedOwnValues();
    writeDword(HKEY_CURRENT_USER, kSettings, "KeepOnTop", 0);
    QuorvelApp app;
    startIdle(app);
    // The pages are gone, but the session goes on (a cancelled close) and so does the program.
    SendMessageA(app.mainWindow(), WM_ENDSESSION, TRUE, 0);
    ASSERT_TRUE(app.running());
    click(app.mainControl(ID_CHK_KEEPONTOP));
    DWORD keepOnTop = 0;
    EXPECT_TRUE(waitFor([&] { return readDword(HKEY_CURRENT_USER, kSettings, "KeepOnTop", keepOnTop) && keepOnTop; },
                        8000))
        << "the change is saved";
    app.kill();
    expectOwnValues("after the save");
}
