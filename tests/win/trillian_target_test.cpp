// CTrillianTarget with the stand-in bridge library: the calls it makes, a
// bridge that fails or hangs, and a bridge that is missing or planted elsewhere.
#include "messengers/trillian_target.h"

#include "base/program_path.h"
#include "doubles/double_log.h"
#include "doubles/ostrevan/ostrevan_double.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace {

std::string call(const std::string &text) {
    return "MyTrill_SetStatus " + double_log::hex(text) + " 0\n";
}

std::string tempPath(const std::string &name) {
    char dir[MAX_PATH];
    DWORD n = GetTempPathA(MAX_PATH, dir);
    return std::string(dir, n < MAX_PATH ? n : 0) + name + "_" + std::to_string(GetCurrentProcessId());
}

// A message box of this thread, read and answered by another thread.
struct BoxSeen {
    std::string caption;
    std::string text;
    bool seen = false;
};

class BoxCloser {
public:
    BoxCloser() : thread_(GetCurrentThreadId()), worker_([this] { run(); }) {}
    ~BoxCloser() {
        stop_ = true;
        worker_.join();
    }
    BoxSeen box() {
        stop_ = true;
        worker_.join();
        worker_ = std::thread([] {});
        return box_;
    }

private:
    static BOOL CALLBACK find(HWND window, LPARAM found) {
        char cls[16];
        if (GetClassNameA(window, cls, sizeof cls) && std::string(cls) == "#32770") {
            *reinterpret_cast<HWND *>(found) = window;
            return FALSE;
        }
        return TRUE;
    }
    void run() {
        for (int i = 0; i < 1000 && !stop_; ++i) {
            HWND box = nullptr;
            EnumThreadWindows(thread_, find, reinterpret_cast<LPARAM>(&box));
            if (box && IsWindowVisible(box)) {
                char text[256];
                GetWindowTextA(box, text, sizeof text);
                box_.caption = text;
                GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
                box_.text = text;
                box_.seen = true;
                PostMessageA(box, WM_COMMAND, IDOK, 0);
                return;
            }
            Sleep(10);
        }
    }

    DWORD thread_;
    std::atomic<bool> stop_{false};
    BoxSeen box_;
    std::thread worker_;
};

class TrillianTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetEnvironmentVariableA(ostrevan_double::kLogVariable, log_.c_str());
        SetEnvironmentVariableA(ostrevan_double::kFailVariable, nullptr);
        SetEnvironmentVariableA(ostrevan_double::kHangVariable, hangMarker_.c_str());
        DeleteFileA(log_.c_str());
        DeleteFileA(besideProgram_.c_str());
        DeleteFileA(hangMarker_.c_str());
    }
    void TearDown() override {
        SetEnvironmentVariableA(ostrevan_double::kLogVariable, nullptr);
        SetEnvironmentVariableA(ostrevan_double::kFailVariable, nullptr);
        SetEnvironmentVariableA(ostrevan_double::kHangVariable, nullptr);
        DeleteFileA(hangMarker_.c_str());
        for (int i = 0; i < 200 && GetModuleHandleA(ostrevan_double::kDll); ++i)
            Sleep(10); // a late call on its way out
        DeleteFileA(log_.c_str());
        DeleteFileA(besideProgram_.c_str());
    }

    // The bridge where the program's installer puts it.
    bool installBridge() {
        return !besideProgram_.empty() && CopyFileA(kBuiltBridge, besideProgram_.c_str(), FALSE);
    }
    std::string calls() const { return double_log::readShared(log_); }

    static constexpr const char *kBuiltBridge = QUORVEL_DOUBLES_DIR "\\Ostrevan.dll";
    // While it exists, the bridge's calls do not come back.
    bool hangBridge() {
        HANDLE file = CreateFileA(hangMarker_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        return file != INVALID_HANDLE_VALUE && CloseHandle(file);
    }

    const std::string log_ = tempPath("quorvel_ostrevan.log");
    const std::string hangMarker_ = tempPath("quorvel_ostrevan_hang");
    const std::string besideProgram_ = pathBesideProgram(ostrevan_double::kDll);
};

TEST_F(TrillianTargetTest, CallsTheBridgeWithTheTextAndZero) {
    ASSERT_TRUE(installBridge());
    {
        CTrillianTarget target;
        HMODULE bridge = GetModuleHandleA(ostrevan_double::kDll);
        ASSERT_NE(bridge, nullptr);
        char path[MAX_PATH];
        GetModuleFileNameA(bridge, path, MAX_PATH);
        EXPECT_STRCASEEQ(path, besideProgram_.c_str());

        EXPECT_EQ(target.setStatus("hello", 3), target_result::kSent);
        EXPECT_EQ(target.setStatus("hello", 3), target_result::kNothingSent);
        EXPECT_EQ(target.setStatus("hello", 0), target_result::kSent); // same text, new type
        target.forgetLastText();
        EXPECT_EQ(target.setStatus("hello", 0), target_result::kSent);
        EXPECT_EQ(target.setStatus("caf\xE9", 0), target_result::kSent); // the bytes as they are
        EXPECT_EQ(calls(), call("hello") + call("hello") + call("hello") + call("caf\xE9"));
    }
    // Switched off: back to Available, then the bridge is unloaded.
    EXPECT_EQ(calls(), call("hello") + call("hello") + call("hello") + call("caf\xE9") + call("Available"));
    EXPECT_EQ(GetModuleHandleA(ostrevan_double::kDll), nullptr);
}

TEST_F(TrillianTargetTest, AFailedCallIsOfferedAgain) {
    ASSERT_TRUE(installBridge());
    CTrillianTarget target;
    EXPECT_EQ(target.setStatus("one", 0), target_result::kSent);
    SetEnvironmentVariableA(ostrevan_double::kFailVariable, "1");
    EXPECT_EQ(target.setStatus("two", 0), target_result::kAbsent);
    EXPECT_EQ(target.setStatus("two", 0), target_result::kAbsent);
    SetEnvironmentVariableA(ostrevan_double::kFailVariable, nullptr);
    EXPECT_EQ(target.setStatus("two", 0), target_result::kSent);
    EXPECT_EQ(calls(), call("one") + call("two") + call("two") + call("two"));
}

TEST_F(TrillianTargetTest, AHungBridgeCostsOneWaitAndStaysLoadedUntilItComesBack) {
    ASSERT_TRUE(installBridge());
    ASSERT_TRUE(hangBridge());
    auto target = std::make_unique<CTrillianTarget>();
    DWORD start = GetTickCount();
    EXPECT_EQ(target->setStatus("late", 0), target_result::kAbsent);
    EXPECT_LT(GetTickCount() - start, trillian::kBridgeCallMs + 500);
    start = GetTickCount();
    EXPECT_EQ(target->setStatus("behind it", 0), target_result::kAbsent); // refused, not queued
    EXPECT_LT(GetTickCount() - start, 100u);
    start = GetTickCount();
    target.reset(); // switched off: its "Available" is refused too
    EXPECT_LT(GetTickCount() - start, 100u);
    // Switched on again while the call is out: the bridge still counts as absent.
    target = std::make_unique<CTrillianTarget>();
    start = GetTickCount();
    EXPECT_EQ(target->setStatus("again", 0), target_result::kAbsent);
    EXPECT_LT(GetTickCount() - start, 100u);
    ASSERT_TRUE(DeleteFileA(hangMarker_.c_str()));
    for (int i = 0; i < 200 && target->setStatus("again", 0) != target_result::kSent; ++i)
        Sleep(10);
    EXPECT_EQ(calls(), call("late") + call("again"));
    // A call that outlives its target keeps the library loaded until it is back.
    ASSERT_TRUE(hangBridge());
    target.reset();
    EXPECT_NE(GetModuleHandleA(ostrevan_double::kDll), nullptr);
    ASSERT_TRUE(DeleteFileA(hangMarker_.c_str()));
    for (int i = 0; i < 200 && GetModuleHandleA(ostrevan_double::kDll); ++i)
        Sleep(10);
    EXPECT_EQ(GetModuleHandleA(ostrevan_double::kDll), nullptr);
    EXPECT_EQ(calls(), call("late") + call("again") + call("Available"));
}

TEST_F(TrillianTargetTest, AvailableLastMeansNothingMoreAtSwitchOff) {
    ASSERT_TRUE(installBridge());
    {
        CTrillianTarget target;
        EXPECT_EQ(target.setStatus("Available", 0), target_result::kSent);
    }
    EXPECT_EQ(calls(), call("Available"));
}

TEST_F(TrillianTargetTest, MissingBridgeIsReportedOnce) {
    // A bridge in the working folder and on the PATH is not the program's own.
    const std::string planted = tempPath("quorvel_planted");
    CreateDirectoryA(planted.c_str(), nullptr);
    const std::string plantedDll = planted + "\\" + ostrevan_double::kDll;
    ASSERT_TRUE(CopyFileA(kBuiltBridge, plantedDll.c_str(), FALSE));
    char oldDir[MAX_PATH], oldPath[32767];
    GetCurrentDirectoryA(MAX_PATH, oldDir);
    DWORD pathLength = GetEnvironmentVariableA("PATH", oldPath, sizeof oldPath);
    SetCurrentDirectoryA(planted.c_str());
    SetEnvironmentVariableA("PATH", (planted + ";" + std::string(oldPath, pathLength)).c_str());

    BoxSeen box;
    std::unique_ptr<CTrillianTarget> target;
    {
        BoxCloser closer;
        target = std::make_unique<CTrillianTarget>();
        box = closer.box();
    }
    SetCurrentDirectoryA(oldDir);
    SetEnvironmentVariableA("PATH", std::string(oldPath, pathLength).c_str());

    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text, "Ostrevan Library not found. Please reinstall Quorvel");
    EXPECT_EQ(GetModuleHandleA(ostrevan_double::kDll), nullptr);
    EXPECT_EQ(target->setStatus("hello", 0), target_result::kAbsent);
    EXPECT_EQ(target->setStatus("hello", 0), target_result::kAbsent);
    target.reset();
    EXPECT_EQ(calls(), "");
    DeleteFileA(plantedDll.c_str());
    RemoveDirectoryA(planted.c_str());
}

} // namespace
