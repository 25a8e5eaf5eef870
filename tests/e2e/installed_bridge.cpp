// Quorvel runs as installed: the Trillian bridge lies beside the program
// (here its stand-in), so the default Trillian switch finds it at start.
#include "doubles/ostrevan/ostrevan_double.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

class InstalledBridge : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(CopyFileA(QUORVEL_DOUBLES_DIR "\\Ostrevan.dll", QUORVEL_DIST_DIR "\\Ostrevan.dll", FALSE));
    }
    void TearDown() override { DeleteFileA(QUORVEL_DIST_DIR "\\Ostrevan.dll"); }
};

[[maybe_unused]] ::testing::Environment *const g_installedBridge =
    ::testing::AddGlobalTestEnvironment(new InstalledBridge);

} // namespace
