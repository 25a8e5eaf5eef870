// The text file output from end to end: what a streaming program reading the
// file sees while quorvel.exe publishes, stops and exits.
#include "e2e/e2e.h"

#include "doubles/double_log.h"
#include "ui/control_ids.h"

#include <atomic>
#include <set>
#include <string>
#include <thread>

using namespace e2e;
using double_log::readShared;

namespace {
constexpr char kSettings[] = "Software\\Quorvel\\Settings";
constexpr int kStatus = 0, kOptions = 2;
constexpr char kStopped[] = "Nothing playing";

std::string tempPath(const char *name) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    return std::string(temp) + name + std::to_string(GetCurrentProcessId()) + ".txt";
}

bool contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

// text from the ANSI code page into UTF-8, as the system converts it.
std::string utf8OfAnsi(const std::string &text) {
    wchar_t wide[256];
    const int units = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide, 256);
    char utf8[1024];
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, units, utf8, sizeof utf8, nullptr, nullptr);
    return std::string(utf8, static_cast<size_t>(bytes));
}
} // namespace

class TextFile : public E2E {
protected:
    void SetUp() override {
        E2E::SetUp();
        seedSettings();
        writeDword(HKEY_CURRENT_USER, kSettings, "PlayerAutoDet", 0);
        for (const char *m : {"UseYM", "UseGT", "UseMSN", "UseTrillian", "UseSkype"})
            writeDword(HKEY_CURRENT_USER, kSettings, m, 0);
        path_ = tempPath("quorvel_now_playing_");
        DeleteFileA(path_.c_str());
        writeDword(HKEY_CURRENT_USER, kSettings, "UseTextFile", 1);
        writeString(HKEY_CURRENT_USER, kSettings, "TextFilePath", path_);
        writeString(HKEY_CURRENT_USER, kSettings, "TextFileStopped", kStopped);
    }

    void TearDown() override {
        app.kill();
        SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path_.c_str());
    }

    HWND status(int id) const { return app.control(kStatus, id); }

    // Publishes text once now, as a touch of the Yahoo icon list does.
    void publishOnce(const std::string &text) {
        SendMessageA(status(ID_CMB_STATUS), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessageA(app.page(kStatus), WM_COMMAND, MAKEWPARAM(ID_CMB_YICON, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(status(ID_CMB_YICON)));
    }

    QuorvelApp app;
    std::string path_;
};

TEST_F(TextFile, AReaderNeverSeesItPartialOrEmptyAndStoppingAndExitLeaveTheStoppedText) {
    startIdle(app);
    // The preview counts the file like a messenger without a flood limit.
    setText(status(ID_CMB_STATUS), "%cS%");
    EXPECT_TRUE(waitFor([&] { return contains(windowText(status(ID_STC_PREVIEWRATES)), "/h File"); }, 5000))
        << windowText(status(ID_STC_PREVIEWRATES));
    setText(status(ID_CMB_STATUS), "change 0");
    click(status(ID_RAD_SETPS));
    ASSERT_EQ(readShared(path_), "change 0");

    constexpr int kChanges = 1000;
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::set<std::string> wrong;
    std::thread reader([&] {
        while (!done) {
            const std::string text = readShared(path_);
            const bool whole = text.rfind("change ", 0) == 0 && text.size() > 7 &&
                               text.find_first_not_of("0123456789", 7) == std::string::npos;
            if (!whole && wrong.size() < 10)
                wrong.insert(text);
            ++reads;
            Sleep(1);
        }
    });
    for (int i = 1; i <= kChanges; ++i)
        publishOnce("change " + std::to_string(i));
    done = true;
    reader.join();
    EXPECT_TRUE(wrong.empty()) << "first wrong read: \"" << *wrong.begin() << "\"";
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(readShared(path_), "change " + std::to_string(kChanges));
    EXPECT_FALSE(contains(app.logText(), "cannot be written")) << app.logText();

    // UTF-8 without a byte-order mark, whatever the ANSI code page holds.
    const std::string accented = "caf\xE9 \xE0 la cr\xE8me";
    publishOnce(accented);
    EXPECT_EQ(readShared(path_), utf8OfAnsi(accented));

    // Stopping publishing leaves the stopped text; publishing again writes the status even unchanged.
    click(status(ID_RAD_AVAILABLE));
    EXPECT_EQ(readShared(path_), kStopped);
    click(status(ID_RAD_SETPS));
    EXPECT_EQ(readShared(path_), utf8OfAnsi(accented));

    // So does the exit.
    EXPECT_EQ(app.exitProgram(), 0);
    EXPECT_EQ(readShared(path_), kStopped);
}

TEST_F(TextFile, APathThatCannotBeWrittenIsLoggedOnceAndSwitchesOnlyTheFileOff) {
    // A read-only file, then a folder that does not exist.
    startIdle(app);
    ASSERT_TRUE(isChecked(app.control(kOptions, ID_CHK_USETEXTFILE)));
    setText(status(ID_CMB_STATUS), "first");
    click(status(ID_RAD_SETPS));
    ASSERT_EQ(readShared(path_), "first");
    ASSERT_TRUE(SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY));
    publishOnce("second");
    publishOnce("third");
    EXPECT_EQ(readShared(path_), "first");
    const std::string log = app.logText();
    const std::string line = "Text file " + path_ + " cannot be written";
    EXPECT_TRUE(contains(log, line)) << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once: " << log;
    EXPECT_FALSE(isChecked(app.control(kOptions, ID_CHK_USETEXTFILE)));
    EXPECT_TRUE(waitFor([] {
        DWORD on = 1;
        return readDword(HKEY_CURRENT_USER, kSettings, "UseTextFile", on) && on == 0;
    }));
    EXPECT_TRUE(isChecked(status(ID_RAD_SETPS)) && !IsWindowEnabled(status(ID_BTN_OK))) << "publishing goes on";

    const std::string missing = tempPath("no such folder\\now_playing_");
    setText(app.control(kOptions, ID_EDT_TEXTFILE), missing);
    click(app.control(kOptions, ID_CHK_USETEXTFILE));
    publishOnce("fourth");
    EXPECT_TRUE(contains(app.logText(), "Text file " + missing + " cannot be written")) << app.logText();
    EXPECT_FALSE(isChecked(app.control(kOptions, ID_CHK_USETEXTFILE)));
    EXPECT_EQ(app.exitProgram(), 0);
    EXPECT_EQ(readShared(path_), "first") << "a file switched off keeps what it had";
}
