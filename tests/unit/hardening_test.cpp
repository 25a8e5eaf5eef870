// The built program keeps the platform's exploit mitigations, and the sources
// call no string routine that writes without a bound.
#include "pe_image.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using pe::readFile;

constexpr uint32_t kHighEntropyVa = 0x20, kDynamicBase = 0x40, kNxCompat = 0x100;

TEST(Hardening, BuiltProgramsKeepAslrDepAndTheStackProtector) {
    const std::filesystem::path root = QUORVEL_SOURCE_DIR;
    int checked = 0;
    for (const char *product : {"build/dist/Quorvel/quorvel.exe", "build/win64/dist/Quorvel/quorvel.exe"}) {
        const std::string image = readFile(root / product);
        if (image.empty())
            continue;
        ++checked;
        const pe::Headers flags = pe::headers(image);
        ASSERT_TRUE(flags.valid) << product;
        EXPECT_TRUE(flags.dllCharacteristics & kDynamicBase) << product;
        EXPECT_TRUE(flags.dllCharacteristics & kNxCompat) << product;
        if (flags.wide) {
            EXPECT_TRUE(flags.dllCharacteristics & kHighEntropyVa) << product;
        }
        EXPECT_NE(image.find("stack smashing detected"), std::string::npos) << product << ": no stack protector";
    }
    if (checked == 0)
        GTEST_SKIP() << "no Windows build yet";
}

// Where text calls name: the name as a whole word followed by '('.
bool calls(const std::string &text, const std::string &name) {
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        size_t after = at + name.size();
        if ((at > 0 && word(text[at - 1])) || (after < text.size() && word(text[after])))
            continue;
        while (after < text.size() && text[after] == ' ')
            ++after;
        if (after < text.size() && text[after] == '(')
            return true;
    }
    return false;
}

TEST(Hardening, SourcesCallNoUnboundedStringRoutine) {
    const char *const unbounded[] = {"strcpy",   "strcat",   "sprintf",   "vsprintf",  "gets",      "wcscpy",
                                     "wcscat",   "swprintf", "lstrcpy",   "lstrcpyA",  "lstrcpyW",  "lstrcat",
                                     "lstrcatA", "lstrcatW", "wsprintf",  "wsprintfA", "wsprintfW", "wvsprintf",
                                     "wvsprintfA", "wvsprintfW", "StrCpy", "StrCpyW",  "StrCat",    "StrCatW"};
    for (const auto &entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(QUORVEL_SOURCE_DIR) / "src")) {
        if (!entry.is_regular_file())
            continue;
        const std::string text = readFile(entry.path());
        for (const char *name : unbounded)
            EXPECT_FALSE(calls(text, name)) << entry.path().string() << " calls " << name;
    }
}

} // namespace
