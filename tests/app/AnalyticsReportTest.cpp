/*
 * Runs the built executable through the shell, first to play three levels into a temporary data
 * folder and then to report on that folder as JSON, SVG and a table. The fixture keeps only the
 * output of the latest run, so a test checks it before it starts the next one. The second test
 * covers a folder with nothing to report and an unknown option.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// `gatehold analytics` over the data folder that a headless run of the real assets leaves behind.
class AnalyticsReportTest : public ::testing::Test {
protected:
    // The exit code; standard output and error land in `out` and `err`.
    int Run(const std::string& arguments) {
        // The arguments go in unquoted, so a caller puts its own quotes around a path, as Data()
        // does.
        std::string command = std::string("'") + GATEHOLD_BINARY + "' " + arguments + " >'" +
                              (temp.Path() / "out").string() + "' 2>'" + (temp.Path() / "err").string() + "'";
        int status = std::system(command.c_str());
        out = Testing::TempDir::Read(temp.Path() / "out");
        err = Testing::TempDir::Read(temp.Path() / "err");
        // std::system returns a wait status, not an exit code; -1 stands for a shell that did not
        // exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Data() const { return "--data-dir '" + (temp.Path() / "data").string() + "'"; }

    Testing::TempDir temp;
    std::string out;
    std::string err;
};

TEST_F(AnalyticsReportTest, ThreeAutoplayedLevelsShowAsStartedWithOneOutcomeEach) {
    ASSERT_EQ(Run("--headless --autoplay --levels 3 --seed 3 " + Data()), 0) << err;
    fs::path svg = temp.Path() / "funnel.svg";
    ASSERT_EQ(Run("analytics --json --svg '" + svg.string() + "' " + Data()), 0) << err;
    auto funnel = nlohmann::json::parse(out);
    ASSERT_EQ(funnel.size(), 3u) << out;
    for (std::size_t i = 0; i < funnel.size(); ++i) {
        auto& level = funnel[i];
        SCOPED_TRACE(level.dump());
        EXPECT_EQ(level["level"], i);
        EXPECT_EQ(level["started"], 1);
        EXPECT_EQ(level["completed"].get<int>() + level["failed"].get<int>(), 1);
        // With one start per level the rate equals the number of completions: 1 after a win, 0
        // after a loss.
        EXPECT_EQ(level["completionRate"], level["completed"]);
    }
    // A search that may only match at position 0 is a test for a prefix.
    EXPECT_EQ(Testing::TempDir::Read(svg).rfind("<svg ", 0), 0u);

    ASSERT_EQ(Run("analytics " + Data()), 0) << err;
    EXPECT_EQ(out.rfind(" level  started  completed  failed  completion\n", 0), 0u) << out;
}

TEST_F(AnalyticsReportTest, AFolderWithoutAnalyticsOrABadOptionIsOneLineAndExitCode2) {
    EXPECT_EQ(Run("analytics " + Data()), 2);
    EXPECT_EQ(err.rfind("gatehold analytics: no analytics outbox can be read in '", 0), 0u) << err;
    EXPECT_EQ(Run("analytics --bogus"), 2);
    EXPECT_EQ(err, "gatehold analytics: The following argument was not expected: --bogus (see --help)\n");
    EXPECT_TRUE(out.empty());
}

}  // namespace
