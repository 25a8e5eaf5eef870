// Each build of the program started in the kind of Wine prefix it meets: the
// i686 one wherever 32-bit code runs, the x86_64 one in any 64-bit prefix,
// also one with a 32-bit side, where both kinds of the common controls are
// installed and a build that names the other kind's fails to start.
#include "e2e/e2e.h"

#include "test_paths.h"

#include <string>

using namespace e2e;

namespace {

struct Build {
    const char *name;
    const char *folder;
    bool is64;
};

constexpr Build kBuilds[] = {
    {"i686", QUORVEL_I686_DIST_DIR, false},
    {"x86_64", QUORVEL_X86_64_DIST_DIR, true},
};

bool prefixIs64() {
    BOOL wow = FALSE;
    return sizeof(void *) == 8 || (IsWow64Process(GetCurrentProcess(), &wow) && wow);
}

// A 64-bit prefix runs 32-bit programs only where its 32-bit side was made.
bool prefixRuns32() {
    if (sizeof(void *) == 4)
        return true;
    char dir[MAX_PATH];
    const UINT n = GetSystemWow64DirectoryA(dir, MAX_PATH);
    return n > 0 && n < MAX_PATH &&
           GetFileAttributesA((std::string(dir, n) + "\\kernel32.dll").c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

TEST_F(E2E, EachBuildStartsToItsMainWindowInThePrefixItMeets) {
    seedSettings();
    // Started from the built folders, which hold no Trillian bridge.
    writeDword(HKEY_CURRENT_USER, "Software\\Quorvel\\Settings", "UseTrillian", 0);
    for (const Build &build : kBuilds) {
        if (build.is64 ? !prefixIs64() : !prefixRuns32())
            continue;
        SCOPED_TRACE(build.name);
        const std::string folder = build.folder;
        QuorvelApp app;
        ASSERT_TRUE(app.start("", folder + "\\quorvel.exe", folder)) << folder;
        ASSERT_TRUE(app.waitIdle()) << "no main window";
        EXPECT_EQ(windowText(app.mainWindow()), "Quorvel 1.51");
        EXPECT_EQ(app.exitProgram(), 0);
    }
}
