#include "e2e/e2e.h"

#include "test_paths.h"
#include "ui/control_ids.h"

#include <string>

using namespace e2e;

namespace {
constexpr char kSettings[] = "Software\\Quorvel\\Settings";
constexpr char kRun[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr int kStatus = 0, kRobot = 1, kOptions = 2;

const char *const kNumberValues[] = {
    "Version", "KeepOnTop", "DaderAutoStart", "PsBkColor", "NoPlayerStatusFlag", "ZeroTimeStatusFlag",
    "CountUp", "Plugin00", "PlayerAutoDet", "FavPlayer", "DaderMinAnswered", "AnimWin", "DaderCloseBuzz",
    "DaderCloseAll", "MsgStyle", "ChkNVatStart", "SkinId", "YStatusIcon", "SetPS", "UseLastSetPS", "UseYM",
    "UseGT", "UseMSN", "UseTrillian", "UseSkype", "MediaSessionAutoDet", "PreferPlaying"};
const char *const kTextValues[] = {"BrbYear",      "BrbMonth",     "BrbDay",      "BrbHour",    "BrbMinute",
                                   "MsgInterval",  "WinampPause",  "WinampStop",  "FormatData", "ModuloSeconds",
                                   "MediaFormat",  "MediaFormat2", "MediaFormat3"};

const int kMessengers[] = {ID_CHK_USEYM, ID_CHK_USEGT, ID_CHK_USEMSN, ID_CHK_USETRILLIAN, ID_CHK_USESKYPE};

DWORD number(const char *name) {
    DWORD v = 0xDEADBEEF;
    readDword(HKEY_CURRENT_USER, kSettings, name, v);
    return v;
}

std::string text(const char *name) {
    std::string v = "<missing>";
    readString(HKEY_CURRENT_USER, kSettings, name, v);
    return v;
}
} // namespace

TEST_F(E2E, FirstRunAsksWritesAutostartAndSavesEveryValue) {
    QuorvelApp app;
    ASSERT_TRUE(app.start());
    MessageBoxInfo box;
    ASSERT_TRUE(app.waitMessageBox(box));
    EXPECT_EQ(box.caption, "Quorvel");
    EXPECT_EQ(box.text.rfind("This is the first run!", 0), 0u) << box.text;
    EXPECT_EQ(box.buttons.size(), 2u);
    ASSERT_TRUE(app.answer(box, IDCANCEL));
    ASSERT_TRUE(app.waitIdle());

    std::string entry;
    ASSERT_TRUE(readString(HKEY_CURRENT_USER, kRun, "Quorvel", entry));
    EXPECT_EQ(entry, "\"" QUORVEL_EXE "\" -min");
    EXPECT_TRUE(isChecked(app.control(kOptions, ID_CHK_STARTUP)));
    for (int id : kMessengers)
        EXPECT_FALSE(isChecked(app.mainControl(id))) << id;
    EXPECT_EQ(number("Version"), 183u);

    EXPECT_EQ(app.exitProgram(), 0);
    for (const char *name : kNumberValues)
        EXPECT_NE(number(name), 0xDEADBEEF) << name;
    for (const char *name : kTextValues)
        EXPECT_NE(text(name), "<missing>") << name;
    EXPECT_EQ(number("PsBkColor"), 0xEFE8E2u);
    // Every other box stays as the interface made it, clear, whether or not its page was shown;
    // the media session's box starts on.
    for (const char *name : kNumberValues) {
        const std::string n = name;
        if (n != "Version" && n != "PsBkColor")
            EXPECT_EQ(number(name), n == "MediaSessionAutoDet" ? 1u : 0u) << name;
    }
}

TEST_F(E2E, EverySettingSurvivesARestart) {
    seedSettings();
    writeDword(HKEY_CURRENT_USER, kSettings, "PlayerAutoDet", 0);
    for (const char *m : {"UseYM", "UseGT", "UseMSN", "UseTrillian", "UseSkype"})
        writeDword(HKEY_CURRENT_USER, kSettings, m, 0);
    const std::string messages = std::string(QUORVEL_TEST_DATA_DIR) + "\\three-lines.txt";
    writeString(HKEY_CURRENT_USER, kSettings, "LastMsgFile", messages);
    writeDword(HKEY_CURRENT_USER, kSettings, "PsBkColor", 0x123456);

    struct Check {
        int page; // -1 main window
        int id;
    };
    const Check checks[] = {{-1, ID_CHK_KEEPONTOP},          {-1, ID_CHK_USEYM},
                            {-1, ID_CHK_USEGT},              {-1, ID_CHK_USEMSN},
                            {-1, ID_CHK_USETRILLIAN},        {-1, ID_CHK_USESKYPE},
                            {kStatus, ID_CHK_NOPLAYER},      {kStatus, ID_CHK_ZEROTIME},
                            {kStatus, ID_CHK_COUNTUP},       {kStatus, ID_CHK_PLUGIN00},
                            {kStatus, ID_RAD_MSGRANDOM},     {kStatus, ID_RAD_SETPS},
                            {kOptions, ID_CHK_ROBBYAUTOSTART}, {kOptions, ID_CHK_ROBBYMINANSWERED},
                            {kOptions, ID_CHK_ANIMWIN},      {kOptions, ID_CHK_ROBBYCLOSEBUZZ},
                            {kOptions, ID_CHK_ROBBYCLOSEALL}, {kOptions, ID_CHK_CHKNVATSTART},
                            {kOptions, ID_CHK_USELASTSETPS}};
    struct Text {
        int page, id;
        const char *value;
    };
    const Text texts[] = {{kStatus, ID_EDT_TGYEAR, "2027"},         {kStatus, ID_EDT_TGMONTH, "3"},
                          {kStatus, ID_EDT_TGDAY, "14"},            {kStatus, ID_EDT_TGHOUR, "9"},
                          {kStatus, ID_EDT_TGMIN, "30"},            {kStatus, ID_EDT_MSGINTERVAL, "0"},
                          {kOptions, ID_EDT_WINAMPPAUSE, "on hold"}, {kOptions, ID_EDT_WINAMPSTOP, "silence"},
                          {kOptions, ID_EDT_FORMATDATA, "yyyy-MM-dd"}, {kOptions, ID_EDT_MODULOSECONDS, "15"},
                          {kStatus, ID_CMB_STATUS, "%mT% on repeat"}, {kStatus, ID_EDT_NOPLAYER, "quiet now"},
                          {kStatus, ID_EDT_TIMEUP, "back!"}};
    {
        QuorvelApp app;
        startIdle(app);
        auto at = [&](int page, int id) { return page < 0 ? app.mainControl(id) : app.control(page, id); };
        for (const Check &c : checks)
            click(at(c.page, c.id));
        for (const Text &t : texts)
            SendMessageA(at(t.page, t.id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(t.value));
        // Only the selection is saved; choosing QCD, which is not running, would show message 3.
        SendMessageA(app.control(kStatus, ID_CMB_PLAYER), CB_SETCURSEL, 7, 0);
        SendMessageA(app.control(kStatus, ID_CMB_YICON), CB_SETCURSEL, 3, 0);
        EXPECT_EQ(app.exitProgram(), 0);
    }
    EXPECT_EQ(number("FavPlayer"), 7u);
    EXPECT_EQ(number("YStatusIcon"), 3u);
    EXPECT_EQ(text("MediaFormat"), "%mT% on repeat");
    EXPECT_EQ(number("KeepOnTop"), 1u);
    EXPECT_EQ(number("PsBkColor"), 0x123456u);
    EXPECT_EQ(number("UseLastSetPS"), 1u);
    EXPECT_EQ(number("SetPS"), 1u);

    QuorvelApp app;
    startIdle(app);
    auto at = [&](int page, int id) { return page < 0 ? app.mainControl(id) : app.control(page, id); };
    for (const Check &c : checks)
        EXPECT_TRUE(isChecked(at(c.page, c.id))) << c.page << "/" << c.id;
    EXPECT_FALSE(isChecked(app.control(kStatus, ID_RAD_MSGSEQUENTIAL)));
    EXPECT_TRUE(isChecked(app.control(kRobot, ID_CHK_DADER))); // the robot starts with the program
    EXPECT_EQ(comboSelection(app.control(kStatus, ID_CMB_YICON)), 3);
    EXPECT_FALSE(IsWindowEnabled(app.control(kStatus, ID_BTN_OK))); // publishing resumed
    for (const Text &t : texts)
        EXPECT_EQ(windowText(at(t.page, t.id)), t.value) << t.page << "/" << t.id;
    EXPECT_EQ(comboSelection(app.control(kStatus, ID_CMB_PLAYER)), 7);
    EXPECT_TRUE(IsWindowEnabled(app.control(kStatus, ID_EDT_NOPLAYER)));
    EXPECT_TRUE(GetWindowLongA(app.mainWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(comboItems(app.control(kStatus, ID_CMB_MSGLINES)).size(), 4u);
    EXPECT_EQ(app.exitProgram(), 0);
}

TEST_F(E2E, MissingValuesTakeTheirDefaults) {
    seedSettings(); // no UseYM..UseSkype, no PlayerAutoDet
    QuorvelApp app;
    startIdle(app);
    for (int id : kMessengers)
        EXPECT_TRUE(isChecked(app.mainControl(id))) << id;
    EXPECT_TRUE(isChecked(app.control(kStatus, ID_CHK_AUTODETECT)));
    EXPECT_EQ(app.exitProgram(), 0);
    EXPECT_EQ(number("UseSkype"), 1u);
    EXPECT_EQ(number("PlayerAutoDet"), 1u);
    EXPECT_EQ(number("PsBkColor"), 0xEFE8E2u);
}

TEST_F(E2E, FavouritePlayerIsChosenWhenAutoDetectionIsOff) {
    seedSettings();
    writeDword(HKEY_CURRENT_USER, kSettings, "PlayerAutoDet", 0);
    writeDword(HKEY_CURRENT_USER, kSettings, "FavPlayer", 1);
    QuorvelApp app;
    startIdle(app);
    EXPECT_FALSE(isChecked(app.control(kStatus, ID_CHK_AUTODETECT)));
    EXPECT_EQ(windowText(app.control(kStatus, ID_CMB_PLAYER)), "Winamp");
    EXPECT_EQ(app.exitProgram(), 0);
}

TEST_F(E2E, BadValuesNeverCrashOrLoseSettings) {
    seedSettings();
    writeString(HKEY_CURRENT_USER, kSettings, "KeepOnTop", "1");                // a number stored as text
    writeString(HKEY_CURRENT_USER, kSettings, "MediaFormat", std::string(600, 'x')); // longer than its buffer
    writeDword(HKEY_CURRENT_USER, kSettings, "FavPlayer", 4000);
    writeDword(HKEY_CURRENT_USER, kSettings, "PlayerAutoDet", 0);
    writeString(HKEY_CURRENT_USER, kSettings, "WinampPause", "held");
    writeString(HKEY_CURRENT_USER, kSettings, "LastMsgFile", "Z:\\no\\such\\file.txt");
    QuorvelApp app;
    startIdle(app);
    EXPECT_FALSE(isChecked(app.mainControl(ID_CHK_KEEPONTOP)));
    EXPECT_NE(windowText(app.control(kStatus, ID_CMB_STATUS)).size(), 600u);
    EXPECT_EQ(comboSelection(app.control(kStatus, ID_CMB_PLAYER)), 0);
    EXPECT_EQ(windowText(app.control(kOptions, ID_EDT_WINAMPPAUSE)), "held");
    EXPECT_EQ(comboItems(app.control(kStatus, ID_CMB_MSGLINES)).size(), 0u);
    EXPECT_EQ(app.exitProgram(), 0);
    EXPECT_EQ(text("WinampPause"), "held");
}

TEST_F(E2E, OlderSettingsGetTheUpgradeNoteOnce) {
    seedSettings();
    writeDword(HKEY_CURRENT_USER, kSettings, "Version", 150);
    QuorvelApp app;
    ASSERT_TRUE(app.start());
    MessageBoxInfo box;
    ASSERT_TRUE(app.waitMessageBox(box));
    EXPECT_EQ(box.caption, "Quorvel 1.51");
    ASSERT_TRUE(app.answer(box, IDOK));
    ASSERT_TRUE(app.waitIdle());
    EXPECT_EQ(number("Version"), 183u);
    EXPECT_EQ(app.exitProgram(), 0);
}

TEST_F(E2E, AutostartEntryFollowsItsCheckBox) {
    seedSettings();
    QuorvelApp app;
    startIdle(app);
    HWND startup = app.control(kOptions, ID_CHK_STARTUP);
    click(startup);
    std::string entry;
    ASSERT_TRUE(readString(HKEY_CURRENT_USER, kRun, "Quorvel", entry));
    EXPECT_EQ(entry, "\"" QUORVEL_EXE "\" -min");
    click(startup);
    EXPECT_FALSE(valueExists(HKEY_CURRENT_USER, kRun, "Quorvel"));
    EXPECT_EQ(app.exitProgram(), 0);
}

TEST_F(E2E, AStaleAutostartEntryIsRewrittenAtStart) {
    seedSettings();
    writeString(HKEY_CURRENT_USER, kRun, "Quorvel", "\"C:\\old\\place\\quorvel.exe\" -min");
    QuorvelApp app;
    startIdle(app);
    std::string entry;
    ASSERT_TRUE(readString(HKEY_CURRENT_USER, kRun, "Quorvel", entry));
    EXPECT_EQ(entry, "\"" QUORVEL_EXE "\" -min");
    EXPECT_EQ(app.exitProgram(), 0);
}

TEST_F(E2E, ModuloSecondsAsksAboutLowValuesAndRefusesNonNumbers) {
    seedSettings();
    QuorvelApp app;
    startIdle(app);
    HWND field = app.control(kOptions, ID_EDT_MODULOSECONDS);
    struct Case {
        const char *value;
        const char *caption; // nullptr: no question
        const char *text;
        int answer;
        bool focusBack;
    } cases[] = {
        {"7", nullptr, nullptr, 0, false},
        {"6", "Seconds", "Very low value. Are you sure?", IDYES, false},
        {"3", "Seconds", "Very low value. Are you sure?", IDNO, true},
        {"0", "Err", "Not a number!", IDOK, true},
        {"", "Err", "Not a number!", IDOK, true},
    };
    for (const Case &c : cases) {
        if (app.focus() != field)
            clickInto(field);
        ASSERT_TRUE(waitFor([&] { return app.focus() == field; })) << c.value;
        SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.value));
        PostMessageA(field, WM_KEYDOWN, VK_TAB, 0); // leave the field as a user would
        MessageBoxInfo box;
        if (!c.caption) {
            EXPECT_TRUE(waitFor([&] { return app.focus() != field; }));
            EXPECT_FALSE(app.findMessageBox(box)) << c.value;
            continue;
        }
        ASSERT_TRUE(app.waitMessageBox(box)) << c.value;
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.text, c.text);
        ASSERT_TRUE(app.answer(box, c.answer));
        EXPECT_EQ(windowText(field), c.value); // the value stays as typed
        if (c.focusBack)
            EXPECT_TRUE(waitFor([&] { return app.focus() == field; })) << c.value;
        else
            EXPECT_NE(app.focus(), field) << c.value;
    }
    EXPECT_EQ(app.exitProgram(), 0);
}

TEST_F(E2E, MessageFileFillsTheListInFileOrder) {
    seedSettings();
    const std::string path = std::string(QUORVEL_TEST_DATA_DIR) + "\\three-lines.txt";
    writeString(HKEY_CURRENT_USER, kSettings, "LastMsgFile", path);
    QuorvelApp app;
    startIdle(app);
    HWND lines = app.control(kStatus, ID_CMB_MSGLINES);
    const std::vector<std::string> want = {"first line", "second %mT% line", "third", ""};
    EXPECT_EQ(comboItems(lines), want);
    EXPECT_EQ(comboSelection(lines), CB_ERR);
    EXPECT_EQ(text("LastMsgFile"), path);
    EXPECT_EQ(app.exitProgram(), 0);
}
