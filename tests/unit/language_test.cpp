#include "ui/language.h"
#include "ui/message_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string kHeader = "1.18\n15 54 41 2\n";

// A file whose string i is "s<i>", each on its own line.
std::string numberedFile(int count) {
    std::string file = kHeader;
    for (int i = 0; i < count; ++i)
        file += "s" + std::to_string(i) + ";\n";
    return file;
}

// String i of the table in file order: messages, labels, tips, then the balloon pairs.
std::string stringAt(const CLanguage &lang, int i) {
    if (i < CLanguage::kMessages)
        return lang.message(static_cast<uint8_t>(i));
    i -= CLanguage::kMessages;
    if (i < CLanguage::kLabels)
        return lang.label(static_cast<uint8_t>(i));
    i -= CLanguage::kLabels;
    if (i < CLanguage::kTips)
        return lang.tip(static_cast<uint8_t>(i));
    i -= CLanguage::kTips;
    return i % 2 == 0 ? lang.balloonTitle(static_cast<uint8_t>(i / 2))
                      : lang.balloonText(static_cast<uint8_t>(i / 2));
}

} // namespace

TEST(LanguageFile, VersionWordAndCounts) {
    const std::string comment100 = ";" + std::string(99, 'c'); // a comment line at its limit
    struct Case {
        const char *name;
        std::string file;
        bool loads;
    } cases[] = {
        {"plain", kHeader, true},
        {"counts on the version line", "1.18 15 54 41 2\n", true},
        {"counts spread over lines", "1.18\n15\n54\n\n41\t2", true},
        {"comments and empty lines first", "; one\n\n;two\n" + kHeader, true},
        {"CR LF line ends", "; one\r\n\r\n1.18\r\n15 54 41 2\r\n", true},
        {"blank before the version word", "  \t1.18\n15 54 41 2\n", true},
        {"note after the counts", "1.18\n15 54 41 2 note\n", true},
        {"comment of 100 characters", comment100 + "\n" + kHeader, true},
        {"comment of 101 characters", comment100 + "x\n" + kHeader, false},
        {"version 1.17", "1.17\n15 54 41 2\n", false},
        {"version 1.180", "1.180\n15 54 41 2\n", false},
        {"letter before the version", "v1.18\n15 54 41 2\n", false},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + kHeader, false},
        {"comment after blanks is a word", "  ; note\n" + kHeader, false},
        {"fourth count 3", "1.18\n15 54 41 3\n", false},
        {"second count wrong", "1.18\n15 55 41 2\n", false},
        {"count missing", "1.18\n15 54 41\n", false},
        {"count not a number", "1.18\n15 54 x 2\n", false},
        {"huge count", "1.18\n15 54 41 99999999999999999999999\n", false},
        {"empty file", "", false},
        {"only comments", ";a\n;b\n", false},
    };
    for (const auto &c : cases) {
        CLanguage lang;
        EXPECT_EQ(lang.loadLanguageText(c.file), c.loads) << c.name;
    }
}

TEST(LanguageFile, StringRules) {
    const std::string a1023(1023, 'a');
    const std::string x100(100, 'x');
    struct Case {
        const char *name;
        std::string body;
        std::vector<std::string> messages; // the first messages expected
    } cases[] = {
        {"one per line", "first;\nsecond;\n", {"first", "second"}},
        {"note after the semicolon is lost", "a;   a note\nb; another\n", {"a", "b"}},
        {"three lines keep both line ends", "line1\nline2\nline3;\nnext;", {"line1\nline2\nline3", "next"}},
        {"CR LF inside a string reads as LF", "line1\r\nline2;\r\nnext;", {"line1\nline2", "next"}},
        {"a lone CR stays", "a\rb;", {"a\rb"}},
        {"comments and empty lines between", "a;\n; comment\n\n;;\nb;", {"a", "b"}},
        {"leading blanks belong to the string", "  a ;\n", {"  a "}},
        {"second string on a line is discarded", "a;b;\nc;", {"a", "c"}},
        {"remainder of 100 characters", "a;" + x100 + "\nb;", {"a", "b"}},
        {"remainder beyond 100 starts the next string", "a;" + x100 + "tail;\nc;", {"a", "tail", "c"}},
        {"1023 characters", a1023 + ";\nb;", {a1023, "b"}},
        {"1024th character ends on the line rule", a1023 + "a;\nb;", {a1023, "b"}},
        {"overlong string spills after the line rule", a1023 + x100 + "tail;\nc;", {a1023, "tail", "c"}},
        {"unterminated last string", "a;\nlast", {"a", "last", "", ""}},
        {"line ends right after the counts", "\n\n\na;", {"a", ""}},
    };
    for (const auto &c : cases) {
        CLanguage lang;
        ASSERT_TRUE(lang.loadLanguageText(kHeader + c.body)) << c.name;
        for (size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(lang.message(static_cast<uint8_t>(i)), c.messages[i]) << c.name << " #" << i;
    }
}

TEST(LanguageFile, GroupsInFileOrder) {
    CLanguage lang;
    ASSERT_TRUE(lang.loadLanguageText(numberedFile(CLanguage::kStrings)));
    for (int i = 0; i < CLanguage::kStrings; ++i)
        EXPECT_EQ(stringAt(lang, i), "s" + std::to_string(i));
    EXPECT_STREQ(lang.message(14), "s14");
    EXPECT_STREQ(lang.label(0), "s15");
    EXPECT_STREQ(lang.tip(0), "s69");
    EXPECT_STREQ(lang.balloonTitle(0), "s110");
    EXPECT_STREQ(lang.balloonText(0), "s111");
    EXPECT_STREQ(lang.balloonTitle(1), "s112");
    EXPECT_STREQ(lang.balloonText(1), "s113");
}

TEST(LanguageFile, ShortFileLeavesTheRestEmpty) {
    CLanguage lang;
    ASSERT_TRUE(lang.loadLanguageText(numberedFile(100)));
    EXPECT_EQ(stringAt(lang, 99), "s99");
    for (int i = 100; i < CLanguage::kStrings; ++i)
        EXPECT_EQ(stringAt(lang, i), "") << i;
}

TEST(LanguageFile, TextAfterTheLastStringIsIgnored) {
    CLanguage lang;
    ASSERT_TRUE(lang.loadLanguageText(numberedFile(CLanguage::kStrings) + "extra;\nmore"));
    EXPECT_STREQ(lang.balloonText(1), "s113");
}

TEST(LanguageTable, EmptyBeforeLoadAndOutOfRange) {
    CLanguage lang;
    for (int i = 0; i < CLanguage::kStrings; ++i)
        EXPECT_STREQ(stringAt(lang, i).c_str(), "");
    lang.releaseLabels();
    ASSERT_TRUE(lang.loadLanguageText(numberedFile(CLanguage::kStrings)));
    EXPECT_STREQ(lang.message(15), "");
    EXPECT_STREQ(lang.label(54), "");
    EXPECT_STREQ(lang.tip(255), "");
    EXPECT_STREQ(lang.balloonTitle(2), "");
    EXPECT_STREQ(lang.balloonText(2), "");
}

TEST(LanguageTable, FailedLoadKeepsTheTable) {
    CLanguage lang;
    ASSERT_TRUE(lang.loadLanguageText(numberedFile(CLanguage::kStrings)));
    const char *tab = lang.label(1);
    for (const char *bad : {"1.17\n15 54 41 2\nx;", "1.18\n15 54 41 3\nx;", ""})
        EXPECT_FALSE(lang.loadLanguageText(bad));
    EXPECT_EQ(lang.label(1), tab);
    for (int i = 0; i < CLanguage::kStrings; ++i)
        EXPECT_EQ(stringAt(lang, i), "s" + std::to_string(i));
}

TEST(LanguageTable, ReleaseKeepsTabCaptionsAndEverythingElse) {
    CLanguage lang;
    ASSERT_TRUE(lang.loadLanguageText(numberedFile(CLanguage::kStrings)));
    lang.releaseLabels();
    for (int n = 0; n < CLanguage::kLabels; ++n) {
        bool kept = n >= 1 && n <= 4;
        EXPECT_EQ(std::string(lang.label(static_cast<uint8_t>(n))), kept ? "s" + std::to_string(15 + n) : "")
            << n;
    }
    EXPECT_STREQ(lang.message(0), "s0");
    EXPECT_STREQ(lang.tip(40), "s109");
    EXPECT_STREQ(lang.balloonText(1), "s113");
    lang.releaseLabels(); // a second release changes nothing
    EXPECT_STREQ(lang.label(4), "s19");
}

TEST(LanguageTable, OldTabCaptionsLiveUntilRelease) {
    // The tab strip keeps pointers to labels 1..4 while the next languages load;
    // under ASan a freed caption would be reported here.
    CLanguage lang;
    std::string fifteenMessages;
    for (int i = 0; i < CLanguage::kMessages; ++i)
        fifteenMessages += "m;\n";
    ASSERT_TRUE(lang.loadLanguageText(kHeader + fifteenMessages + "A0;\nA1;\nA2;\nA3;\nA4;\n"));
    const char *first[4] = {lang.label(1), lang.label(2), lang.label(3), lang.label(4)};
    ASSERT_TRUE(lang.loadLanguageText(numberedFile(CLanguage::kStrings)));
    const char *second = lang.label(1);
    ASSERT_TRUE(lang.loadLanguageText(numberedFile(CLanguage::kStrings)));
    EXPECT_STREQ(first[0], "A1");
    EXPECT_STREQ(first[3], "A4");
    EXPECT_STREQ(second, "s16");
    EXPECT_STREQ(lang.label(1), "s16");
    EXPECT_NE(lang.label(1), second);
    lang.releaseLabels();
    EXPECT_STREQ(lang.label(1), "s16");
}

TEST(LanguageTable, LoadsFromAFolder) {
    const std::string folder = testing::TempDir();
    const std::string path = folder + "/QuorvelTest.lng";
    {
        std::ofstream out(path, std::ios::binary);
        out << "; test\r\n1.18\r\n15 54 41 2\r\nfirst\r\nline;\r\n";
    }
    CLanguage lang;
    std::string dir = folder;
    if (!dir.empty() && dir.back() == '/')
        dir.pop_back();
    EXPECT_TRUE(lang.loadLanguage(dir, "QuorvelTest"));
    EXPECT_STREQ(lang.message(0), "first\nline");
    EXPECT_FALSE(lang.loadLanguage(dir, "QuorvelMissing"));
    EXPECT_STREQ(lang.message(0), "first\nline");
    std::remove(path.c_str());
}

TEST(LanguageTable, AnOversizedFileIsRefusedUnread) {
    const std::string folder = testing::TempDir();
    const std::string path = folder + "/QuorvelHuge.lng";
    {
        std::ofstream out(path, std::ios::binary);
        out << "1.18\r\n15 54 41 2\r\nfirst;\r\n";
        out << std::string(2 << 20, ' '); // whitespace no valid file needs this much of
    }
    CLanguage lang;
    std::string dir = folder;
    if (!dir.empty() && dir.back() == '/')
        dir.pop_back();
    EXPECT_FALSE(lang.loadLanguage(dir, "QuorvelHuge"));
    EXPECT_STREQ(lang.message(0), "");
    std::remove(path.c_str());
}

TEST(ShippedLanguages, LoadWithEveryStringTheProgramReads) {
    const int unusedMessages[] = {0, 7, 9, 10};
    const int unusedLabels[] = {12, 13, 16, 17};
    const int unusedTips[] = {10, 12, 13, 20};
    auto used = [](int n, const auto &unused) {
        return std::find(std::begin(unused), std::end(unused), n) == std::end(unused);
    };
    const std::string folder = QUORVEL_SOURCE_DIR "/dist/lang";
    for (const char *name : {"English", "Romana", "Espanol", "Russian"}) {
        SCOPED_TRACE(name);
        CLanguage lang;
        ASSERT_TRUE(lang.loadLanguage(folder, name));
        for (int n = 0; n < CLanguage::kMessages; ++n) {
            if (!used(n, unusedMessages))
                continue;
            EXPECT_STRNE(lang.message(static_cast<uint8_t>(n)), "") << "message " << n;
        }
        for (int n = 0; n < CLanguage::kLabels; ++n) {
            if (!used(n, unusedLabels))
                continue;
            EXPECT_STRNE(lang.label(static_cast<uint8_t>(n)), "") << "label " << n;
        }
        for (int n = 0; n < CLanguage::kTips; ++n) {
            if (!used(n, unusedTips))
                continue;
            EXPECT_STRNE(lang.tip(static_cast<uint8_t>(n)), "") << "tip " << n;
        }
        for (uint8_t n = 0; n < CLanguage::kBalloons; ++n) {
            EXPECT_STRNE(lang.balloonTitle(n), "");
            EXPECT_STRNE(lang.balloonText(n), "");
        }

        // The patterns take exactly the arguments the program passes.
        for (int n : {3, 4, 5, 6, 11}) {
            std::string shown = formatMessage(lang.message(static_cast<uint8_t>(n)), {"ARG"});
            size_t at = shown.find("ARG");
            EXPECT_TRUE(at != std::string::npos && at == shown.rfind("ARG")) << "message " << n;
            EXPECT_EQ(shown.find('%'), std::string::npos) << "message " << n;
        }
        for (int n : {1, 2, 8, 12, 13, 14})
            EXPECT_EQ(std::string(lang.message(static_cast<uint8_t>(n))).find('%'), std::string::npos)
                << "message " << n;

        // Initial texts of the options page edits fit their limits.
        std::string modulo = lang.label(53);
        EXPECT_TRUE(modulo.size() <= 2 && modulo.find_first_not_of("0123456789") == std::string::npos)
            << modulo;
        EXPECT_LE(std::string(lang.label(48)).size(), 24u);
        EXPECT_LE(std::string(lang.label(31)).size(), 99u);
        EXPECT_LE(std::string(lang.label(33)).size(), 99u);
        EXPECT_LE(std::string(lang.label(25)).size(), 100u);
    }
}

TEST(ShippedLanguages, CommentsStayWithinTheLineRule) {
    for (const char *name : {"English", "Romana", "Espanol", "Russian"}) {
        std::ifstream in(std::string(QUORVEL_SOURCE_DIR "/dist/lang/") + name + ".lng", std::ios::binary);
        ASSERT_TRUE(in) << name;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            size_t semicolon = line.find(';');
            if (semicolon != std::string::npos) {
                EXPECT_LT(line.size() - semicolon, 100u) << name << ": " << line;
            }
        }
    }
}

TEST(FormatMessage, Conversions) {
    struct Case {
        const char *pattern;
        std::initializer_list<MessageArg> args;
        const char *want;
    };
    const Case cases[] = {
        {"Player %s is not running", {"Winamp"}, "Player Winamp is not running"},
        {"%s and %d", {"a", 7}, "a and 7"},
        {"%d%%", {42}, "42%"},
        {"%%s", {"x"}, "%s"},
        {"%d", {INT_MIN}, "-2147483648"},
        {"%s", {42}, "42"},             // a number shows in decimal whatever the conversion
        {"%d", {"text"}, "text"},       // a text shows as text
        {"%s %s", {"%s", "b"}, "%s b"}, // arguments are not read as patterns
        {"%s", {static_cast<const char *>(nullptr)}, ""},
        {"no conversions", {"unused"}, "no conversions"},
        // Hostile patterns stay literal.
        {"%n", {"x"}, "%n"},
        {"%s%s%s", {"A"}, "A%s%s"},
        {"%s", {}, "%s"},
        {"%999999d", {5}, "%999999d"},
        {"%-5s|%.3s|%ls|%S", {"a"}, "%-5s|%.3s|%ls|%S"},
        {"%x %s", {"A"}, "%x A"},
        {"abc%", {"x"}, "abc%"},
        {"%", {}, "%"},
        {"", {"x"}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatMessage(c.pattern, c.args), c.want) << c.pattern;
}

TEST(FormatMessage, CutAtMaxLen) {
    const std::string long2000(2000, 'x');
    struct Case {
        const char *pattern;
        std::string arg;
        size_t maxLen;
        size_t wantSize;
    } cases[] = {
        {"%s", long2000, 1023, 1023},
        {"%s", std::string(1023, 'x'), 1023, 1023}, // exact fit
        {"a%s", std::string(1022, 'x'), 1023, 1023},
        {"ab%s", std::string(1022, 'x'), 1023, 1023}, // one over
        {"abcdef%s", "", 3, 3},
        {"%s", "", 0, 0},
        {"ab%s", "cd", 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatMessage(c.pattern, {c.arg}, c.maxLen).size(), c.wantSize) << c.pattern << c.maxLen;
    EXPECT_EQ(formatMessage("ab%%cd", {}, 3), "ab%");
    EXPECT_EQ(formatMessage("x=%d!", {12345}, 4), "x=12");
}
