#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/data/DataInput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The inputs that brought the data loader down (found by hand or by the fuzz target in tests/fuzz),
// each kept as a file: every one is now loaded cleanly or refused with exactly one line.
TEST(FuzzRegressionTest, EveryKeptCrashInputLoadsCleanlyOrIsRefusedWithOneLine) {
    Testing::LogCapture log;
    Testing::TempDir folder;
    const fs::path source(GATEHOLD_SOURCE_DIR);
    DataTesting::DataInput input(source / "tests/fixtures/data/arena", folder.Path());
    int cases = 0;
    for (auto& entry : fs::directory_iterator(source / "tests/platform/data/fuzz_regressions")) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        bool loaded = input.Load(text.str());
        EXPECT_EQ(log.Errors().size(), loaded ? 0u : 1u);
        log.Clear();
        ++cases;
    }
    EXPECT_GT(cases, 0) << "the regression folder is empty";
}

}  // namespace
