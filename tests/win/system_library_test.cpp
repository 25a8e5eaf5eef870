// System libraries come from the system folder, whatever lies beside the program.
#include "base/handles.h"
#include "base/system_library_win.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string folderOf(HMODULE module) {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(module, path, sizeof path);
    const std::string file(path, n < sizeof path ? n : 0);
    return file.substr(0, file.rfind('\\'));
}

} // namespace

TEST(SystemLibrary, LoadsFromTheSystemFolder) {
    char system[MAX_PATH];
    const UINT n = GetSystemDirectoryA(system, sizeof system);
    ASSERT_GT(n, 0u);
    for (const char *name : {"OLEACC.DLL", "UxTheme.dll", "comdlg32.dll"}) {
        const UniqueModule library(loadSystemLibrary(name));
        ASSERT_TRUE(library) << name;
        EXPECT_EQ(lstrcmpiA(folderOf(library.get()).c_str(), system), 0) << name << ": " << folderOf(library.get());
    }
}

TEST(SystemLibrary, TakesOnlyAFileName) {
    for (const char *name : {"", "..\\system32\\oleacc.dll", "C:\\windows\\system32\\oleacc.dll", "sub/oleacc.dll",
                             "C:oleacc.dll", "no-such-library.dll"})
        EXPECT_EQ(loadSystemLibrary(name), nullptr) << name;
    EXPECT_EQ(loadSystemLibrary(nullptr), nullptr);
}
