// Before any test of this process runs, the program folder is laid out anew.
#include "program_folder.h"
#include "test_paths.h"

#include <gtest/gtest.h>

namespace {

class ProgramFolder : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(layOutProgramFolder()) << "cannot lay out " QUORVEL_DIST_DIR; }
};

::testing::Environment *const g_programFolder = ::testing::AddGlobalTestEnvironment(new ProgramFolder);

} // namespace
