#include "test_paths.h"
#include "ui/language.h"

#include <gtest/gtest.h>

// The program asks for "english" at start and "Russian" on the switch; the
// files are named "English.lng" and "Russian.lng" beside the program.
TEST(Language, LoadsShippedFilesThroughABackslashPathWhateverTheCase) {
    CLanguage lang;
    EXPECT_TRUE(lang.loadLanguage(QUORVEL_DIST_DIR "\\lang", "english"));
    EXPECT_STREQ(lang.label(1), "Status");
    EXPECT_TRUE(lang.loadLanguage(QUORVEL_DIST_DIR "\\lang", "Russian"));
    EXPECT_STREQ(lang.label(53), "25");
    EXPECT_FALSE(lang.loadLanguage(QUORVEL_DIST_DIR "\\lang", "Klingon"));
    EXPECT_STREQ(lang.label(53), "25");
}
