// The installer and the portable zip as a user meets them: installed
// silently, started, uninstalled while the program runs; unpacked and started.
#include "e2e/driver.h"
#include "package_paths.h"
#include "test_paths.h"

#include <shlobj.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

constexpr char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorvel";
constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kSettingsKey[] = "Software\\Quorvel\\Settings";

// Relative path -> size of every file under folder.
void listFiles(const std::string &folder, const std::string &prefix, std::map<std::string, DWORD> &files) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            listFiles(folder + "\\" + name, prefix + name + "\\", files);
        else
            files[prefix + name] = found.nFileSizeLow;
    } while (FindNextFileA(find, &found));
    FindClose(find);
}

std::map<std::string, DWORD> filesOf(const std::string &folder) {
    std::map<std::string, DWORD> files;
    listFiles(folder, "", files);
    return files;
}

bool exists(const std::string &path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string shellFolder(int csidl) {
    char path[MAX_PATH] = {};
    return SUCCEEDED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) ? path : "";
}

// Runs a command line to its end; its exit code, or -1.
long run(const std::string &commandLine) {
    std::string line = commandLine;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(pi.hProcess, wait_scale::ms(60000)) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return static_cast<long>(code);
}

std::string uninstallValue(const char *name) {
    std::string value;
    e2e::readString(HKEY_CURRENT_USER, kUninstallKey, name, value);
    return value;
}

// Starts a copy of Quorvel and waits until start-up is over; on failure, why.
::testing::AssertionResult startsIdle(e2e::QuorvelApp &app, const std::string &exe) {
    if (!app.start("", exe))
        return ::testing::AssertionFailure() << "cannot start " << exe;
    if (app.waitIdle())
        return ::testing::AssertionSuccess();
    e2e::MessageBoxInfo box;
    if (app.findMessageBox(box))
        return ::testing::AssertionFailure() << exe << " shows \"" << box.caption << "\": " << box.text;
    return ::testing::AssertionFailure() << exe << " did not finish starting";
}

bool keyExists(const char *path) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

class Packaging : public ::testing::Test {
protected:
    const std::string installDir = shellFolder(CSIDL_LOCAL_APPDATA) + "\\Programs\\Quorvel";
    const std::string shortcut = shellFolder(CSIDL_PROGRAMS) + "\\Quorvel.lnk";

    void SetUp() override {
        e2e::wipeProgramKeys();
        e2e::wipeKey(HKEY_CURRENT_USER, kUninstallKey);
        // A user who has run Quorvel before, without Trillian (whose bridge
        // library is not shipped), and let it start with Windows.
        e2e::writeDword(HKEY_CURRENT_USER, kSettingsKey, "Version", 183);
        e2e::writeDword(HKEY_CURRENT_USER, kSettingsKey, "ChkNVatStart", 0);
        e2e::writeDword(HKEY_CURRENT_USER, kSettingsKey, "UseTrillian", 0);
        e2e::writeString(HKEY_CURRENT_USER, kRunKey, "Quorvel", "\"" + installDir + "\\quorvel.exe\" -min");
    }

    void install() {
        run("cmd /c rmdir /s /q \"" + installDir + "\""); // left over from a failed run
        ASSERT_EQ(run("\"" QUORVEL_SETUP "\" /S"), 0);
        std::map<std::string, DWORD> expected = filesOf(QUORVEL_BUILT_DIST_DIR);
        ASSERT_FALSE(expected.empty());
        expected["Uninstall.exe"] = filesOf(installDir)["Uninstall.exe"];
        EXPECT_GT(expected["Uninstall.exe"], 0u);
        EXPECT_EQ(filesOf(installDir), expected);
        EXPECT_TRUE(exists(shortcut));
    }

    // Uninstalls silently; the uninstaller runs on from a copy of itself, so
    // this waits for the folder to go.
    void uninstall(const std::string &options) {
        std::string command;
        ASSERT_TRUE(e2e::readString(HKEY_CURRENT_USER, kUninstallKey, "QuietUninstallString", command));
        ASSERT_EQ(run(command + options), 0);
        EXPECT_TRUE(e2e::waitFor([&] { return !exists(installDir); }, wait_scale::ms(30000)))
            << "left behind: " << ::testing::PrintToString(filesOf(installDir));
        EXPECT_TRUE(e2e::waitFor([&] { return !keyExists(kUninstallKey); }, 5000));
        EXPECT_FALSE(exists(shortcut));
        EXPECT_FALSE(e2e::valueExists(HKEY_CURRENT_USER, kRunKey, "Quorvel"));
    }
};

TEST_F(Packaging, InstallerRunsAndUninstallsKeepingSettings) {
    ASSERT_NO_FATAL_FAILURE(install());
    DWORD sizeKb = 0;
    for (const auto &file : filesOf(QUORVEL_BUILT_DIST_DIR))
        sizeKb += (file.second + 1023) / 1024;
    const std::string exe = installDir + "\\quorvel.exe";
    const std::map<std::string, std::string> strings = {
        {"DisplayName", "Quorvel"},
        {"DisplayVersion", QUORVEL_VERSION},
        {"Publisher", "Quorvel"},
        {"DisplayIcon", exe + ",0"},
        {"InstallLocation", installDir},
        {"UninstallString", "\"" + installDir + "\\Uninstall.exe\""},
        {"QuietUninstallString", "\"" + installDir + "\\Uninstall.exe\" /S"},
    };
    for (const auto &value : strings)
        EXPECT_EQ(uninstallValue(value.first.c_str()), value.second) << value.first;
    const std::map<std::string, DWORD> dwords = {{"EstimatedSize", sizeKb}, {"NoModify", 1}, {"NoRepair", 1}};
    for (const auto &value : dwords) {
        DWORD read = 0;
        EXPECT_TRUE(e2e::readDword(HKEY_CURRENT_USER, kUninstallKey, value.first.c_str(), read)) << value.first;
        EXPECT_EQ(read, value.second) << value.first;
    }

    e2e::QuorvelApp app;
    ASSERT_TRUE(startsIdle(app, exe));
    EXPECT_EQ(e2e::windowText(app.mainWindow()), "Quorvel " QUORVEL_VERSION);

    // The uninstaller closes the running program through its Exit command.
    uninstall("");
    EXPECT_EQ(app.waitExit(wait_scale::ms(5000)), 0);
    DWORD version = 0;
    EXPECT_TRUE(e2e::readDword(HKEY_CURRENT_USER, kSettingsKey, "Version", version));
    EXPECT_EQ(version, 183u);
}

TEST_F(Packaging, UninstallRemovesSettingsWhenAsked) {
    ASSERT_NO_FATAL_FAILURE(install());
    uninstall(" /REMOVESETTINGS");
    EXPECT_FALSE(keyExists("Software\\Quorvel"));
}

TEST_F(Packaging, ZipRunsWhereUnpacked) {
    const std::string folder = QUORVEL_ZIP_DIR "\\Quorvel";
    EXPECT_EQ(filesOf(folder), filesOf(QUORVEL_BUILT_DIST_DIR));

    e2e::QuorvelApp app;
    ASSERT_TRUE(startsIdle(app, folder + "\\quorvel.exe"));
    EXPECT_EQ(e2e::windowText(app.mainWindow()), "Quorvel " QUORVEL_VERSION);
    EXPECT_EQ(app.exitProgram(), 0);
}

} // namespace
