// The optimised Windows build compiles against MinGW's checked copies.
#include <cstring>

#include <gtest/gtest.h>

TEST(Fortify, CheckedCopiesInOptimisedBuilds) {
#ifdef __OPTIMIZE__
    EXPECT_EQ(__MINGW_FORTIFY_LEVEL, 2);
#else
    GTEST_SKIP() << "the checks need an optimised build";
#endif
}
