// Every library the built program imports is one Windows never looks for
// beside the program: a file of that name left there (a zip unpacked in
// Downloads) would otherwise run before any of the program's own code.
#include "pe_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// KnownDLLs entries of every Windows from 7 on: always mapped from the system folder.
const char *const kKnownDlls[] = {"advapi32.dll", "comdlg32.dll", "gdi32.dll",    "imagehlp.dll", "imm32.dll",
                                  "kernel32.dll", "msvcrt.dll",   "normaliz.dll", "nsi.dll",      "ole32.dll",
                                  "oleaut32.dll", "psapi.dll",    "rpcrt4.dll",   "sechost.dll",  "setupapi.dll",
                                  "shell32.dll",  "shlwapi.dll",  "user32.dll",   "wldap32.dll",  "ws2_32.dll"};

// The common controls come from the side-by-side assembly the manifest names.
constexpr char kCommonControlsAssembly[] = "Microsoft.Windows.Common-Controls";

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool loadedSafely(const std::string &library, const std::string &image) {
    const std::string name = lower(library);
    if (std::find(std::begin(kKnownDlls), std::end(kKnownDlls), name) != std::end(kKnownDlls))
        return true;
    return name == "comctl32.dll" && image.find(kCommonControlsAssembly) != std::string::npos;
}

} // namespace

TEST(Imports, ReadsTheImportTable) {
    const std::string image = pe::readFile(std::filesystem::path(QUORVEL_SOURCE_DIR) / "build/dist/Quorvel/quorvel.exe");
    if (image.empty())
        GTEST_SKIP() << "no Windows build yet";
    const std::vector<std::string> names = pe::importedLibraries(image);
    std::vector<std::string> lowered;
    for (const std::string &name : names)
        lowered.push_back(lower(name));
    // Every program imports these: an empty or garbled list would pass anything.
    for (const char *always : {"kernel32.dll", "user32.dll"})
        EXPECT_NE(std::find(lowered.begin(), lowered.end(), always), lowered.end()) << always;
    EXPECT_TRUE(pe::importedLibraries("").empty());
    EXPECT_TRUE(pe::importedLibraries(image.substr(0, 0x200)).empty());
}

TEST(Imports, OnlyLibrariesWindowsLoadsFromItsOwnFolder) {
    const std::filesystem::path root = QUORVEL_SOURCE_DIR;
    int checked = 0;
    for (const char *product : {"build/dist/Quorvel/quorvel.exe", "build/win64/dist/Quorvel/quorvel.exe"}) {
        const std::string image = pe::readFile(root / product);
        if (image.empty())
            continue;
        ++checked;
        for (const std::string &library : pe::importedLibraries(image))
            EXPECT_TRUE(loadedSafely(library, image)) << product << " imports " << library;
    }
    if (checked == 0)
        GTEST_SKIP() << "no Windows build yet";
}
