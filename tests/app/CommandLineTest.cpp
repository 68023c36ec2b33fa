/*
 * Tests the gatehold executable from outside: runs go through the shell, and the tests judge the
 * exit code, the output and the files left behind. The fixture supplies a temporary folder for
 * captured output and player data, and a copy of the real assets for tests that break them.
 * Helpers further down parse an asset, change it and write it back before the run starts. The
 * expected contract is exit code 2 with one error line for bad options or input, 3 for play that
 * ends without a result, and 0 for a run that did what was asked.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/StalledCollector.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Error output is kept as lines, so comparing it with a list of one string checks both the wording
// and that nothing else was printed. The exit code is -1 when the shell did not exit normally.
struct RunResult {
    int exitCode;
    std::string out;
    std::vector<std::string> errorLines;
};

// A file that cannot be opened reads as empty text, so a missing file shows up in the caller's own
// expectation.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A final line end adds no empty entry: "a\n" gives one line and empty text gives none, while a
// blank line in the middle counts.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// Runs the gatehold executable and collects its exit code and output.
class GateholdRun : public ::testing::Test {
protected:
    // The arguments are passed to the shell as they are, so callers quote their paths. Both output
    // files are overwritten by the next call, which is why their contents are read into the result
    // here.
    RunResult Gatehold(const std::string& arguments) {
        fs::path out = temp.Path() / "stdout.txt";
        fs::path err = temp.Path() / "stderr.txt";
        std::string command = std::string("'") + GATEHOLD_BINARY + "' " + arguments + " >'" + out.string() +
                              "' 2>'" + err.string() + "'";
        int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), LinesOf(ReadFile(err))};
    }
    // Options that keep a run's files inside the test's folder.
    std::string Folders(const fs::path& assets) {
        // The data folder is the same for every call within a test, so a second run finds what the
        // first one stored.
        return "--assets '" + assets.string() + "' --data-dir '" + (temp.Path() / "data").string() + "'";
    }
    // A copy of the real assets folder that the test may break.
    fs::path CopyOfAssets() {
        // The copy does not overwrite: a second call in the same test throws while the first copy
        // is still there. Tests that loop over broken assets therefore remove the folder after
        // each round.
        fs::path copy = temp.Path() / "assets";
        fs::copy(fs::path(GATEHOLD_SOURCE_DIR) / "assets", copy, fs::copy_options::recursive);
        return copy;
    }

    Testing::TempDir temp;
};

TEST_F(GateholdRun, HeadlessRunLoadsTheMainSceneAndExitsCleanly) {
    RunResult run =
        Gatehold("--headless --frames 30 --seed 7 " + Folders(fs::path(GATEHOLD_SOURCE_DIR) / "assets"));
    EXPECT_EQ(run.exitCode, 0);
    // The message after << is only evaluated when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(run.errorLines.empty()) << run.errorLines.front();
    EXPECT_TRUE(fs::exists(temp.Path() / "data" / "preferences.db"));
    EXPECT_TRUE(fs::exists(temp.Path() / "data" / "gatehold.log"));
}

TEST_F(GateholdRun, AnOffscreenAutoplayedLevelEndsOnItsResultWithAScreenshot) {
    fs::path shot = temp.Path() / "win.png";
    RunResult run = Gatehold("--offscreen --autoplay --levels 1 --screenshot '" + shot.string() + "' " +
                             Folders(fs::path(GATEHOLD_SOURCE_DIR) / "assets"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("level 0: LevelCompleted"), std::string::npos) << run.out;
    std::ifstream png(shot, std::ios::binary);
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1
    // below. The zeros make a missing or too short file fail the comparison.
    char signature[4] = {};
    png.read(signature, 4);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(GateholdRun, SceneOpensAnotherBuildIndexAndRefusesOneThatIsNotThere) {
    auto assets = fs::path(GATEHOLD_SOURCE_DIR) / "assets";
    // Index 3 is the last entry of the build list, a demonstration scene; index 9 below lies
    // outside the list.
    RunResult demo = Gatehold("--headless --scene 3 --frames 30 " + Folders(assets));
    EXPECT_EQ(demo.exitCode, 0);
    EXPECT_TRUE(demo.errorLines.empty()) << demo.errorLines.front();
    RunResult missing = Gatehold("--headless --scene 9 --frames 3 " + Folders(assets));
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.errorLines, (std::vector<std::string>{"build.json: no scene at build index 9"}));
}

TEST_F(GateholdRun, HelpListsEveryOption) {
    RunResult run = Gatehold("--help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--headless", "--offscreen", "--seed", "--frames", "--seconds", "--fixed-dt",
                               "--data-dir", "--assets", "--script", "--autoplay", "--levels", "--report",
                               "--screenshot", "--log", "--scene", "--analytics-url", "--help"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

TEST_F(GateholdRun, BadOptionsAreOneLineAndExitCode2) {
    struct Case {
        std::string arguments;
        std::string line;
    };
    // The values sit at the edges of what a parser might let through. 4294967296 is one more than
    // the largest seed, 1e3 is a number but not written as a whole one, and nan compares false
    // with both ends of a range. 1e300 and 1e-300 are valid doubles, so only the range can refuse
    // them. The 5000 nines check that a long value is cut to 200 characters in the message.
    const Case cases[] = {
        {"--bogus", "gatehold: The following argument was not expected: --bogus (see --help)"},
        {"--frames x",
         "gatehold: --frames: expected a whole number from 0 to 2147483647, not 'x' (see --help)"},
        {"--frames -1",
         "gatehold: --frames: expected a whole number from 0 to 2147483647, not '-1' (see --help)"},
        {"--frames 1e3",
         "gatehold: --frames: expected a whole number from 0 to 2147483647, not '1e3' (see --help)"},
        {"--seconds 0", "gatehold: --seconds: expected seconds from 0.001 to 604800, not '0' (see --help)"},
        {"--seconds 1e300",
         "gatehold: --seconds: expected seconds from 0.001 to 604800, not '1e300' (see --help)"},
        {"--fixed-dt nan", "gatehold: --fixed-dt: expected seconds from 0.0001 to 1, not 'nan' (see --help)"},
        {"--fixed-dt 1e-300",
         "gatehold: --fixed-dt: expected seconds from 0.0001 to 1, not '1e-300' (see --help)"},
        {"--seconds " + std::string(5000, '9'),
         "gatehold: --seconds: expected seconds from 0.001 to 604800, not '" + std::string(200, '9') +
             "...' (see --help)"},
        {"--seed -3",
         "gatehold: --seed: expected a whole number from 0 to 4294967295, not '-3' (see --help)"},
        {"--seed 4294967296",
         "gatehold: --seed: expected a whole number from 0 to 4294967295, not '4294967296' (see --help)"},
        {"--scene ../../../etc/passwd",
         "gatehold: --scene: expected a whole number from 0 to 2147483647, not '../../../etc/passwd' (see "
         "--help)"},
        {"--headless --offscreen", "gatehold: --headless excludes --offscreen (see --help)"},
        {"--script /no/such/file", "gatehold: --script: File does not exist: /no/such/file (see --help)"},
        {"--assets /no/such/folder",
         "gatehold: --assets: Directory does not exist: /no/such/folder (see --help)"},
        {"--frames", "gatehold: --frames: 1 required INT:COUNT missing (see --help)"},
        {"--levels 0",
         "gatehold: --levels: expected a whole number from 1 to 2147483647, not '0' (see --help)"},
        {"--report /no/such/folder/report.json",
         "Cannot write the report file '/no/such/folder/report.json'"},
        {"--analytics-url file:///etc/passwd",
         "gatehold: --analytics-url: expected an http:// or https:// address, not 'file:///etc/passwd' (see "
         "--help)"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.arguments);
        // Running headless means that a bad value accepted by mistake would not open a window. The
        // option under test comes last, so that "--frames" alone really lacks its value.
        RunResult run = Gatehold("--headless " + bad.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errorLines, std::vector<std::string>{bad.line});
    }
}

// Faults that only show once the run starts are refused before the first frame, or end the run as
// soon as they show: one line each, exit code 2.
TEST_F(GateholdRun, ARunThatCannotGoOnIsOneLineAndExitCode2) {
    // Both scripts are well formed and name something that the scene does not have, so the fault
    // shows only when frame 2 carries out the step. The 50 frames of these runs leave room for
    // that.
    fs::path script = temp.Path() / "press.script";
    std::ofstream(script) << "frame 2 press NoSuchButton\n";
    fs::path gateScript = temp.Path() / "gate.script";
    std::ofstream(gateScript) << "frame 2 tap-gate 7\n";
    struct Case {
        std::string arguments;
        std::string line;
    };
    // On Linux /dev/full can be opened, but writing to it fails as on a full disk. These cases
    // thus reach the failed write, where a path in a missing folder would already fail on opening.
    const Case cases[] = {
        {"--headless --frames 5 --log /dev/full", "Cannot write the log file '/dev/full'"},
        {"--offscreen --frames 5 --screenshot /dev/full",
         "--screenshot /dev/full: the file cannot be written"},
        {"--headless --frames 5 --report /dev/full", "Cannot write the report file '/dev/full'"},
        {"--headless --frames 5 --scene 1",
         "--scene 1: 'scenes/single_gate.json' has no camera: it is a level scene, played from scene 0"},
        {"--headless --frames 50 --script '" + script.string() + "'",
         script.string() + ":1: there is no button 'NoSuchButton' to press"},
        {"--headless --frames 50 --script '" + gateScript.string() + "'",
         gateScript.string() + ":1: there is no gate 7 to tap"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.arguments);
        RunResult run = Gatehold(bad.arguments + " --data-dir '" + (temp.Path() / "data").string() + "'");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errorLines, std::vector<std::string>{bad.line});
    }
}

// A level scene (or what only it names) whose file was cut short is refused at start, before the first
// frame, not when the match loads it.
TEST_F(GateholdRun, AHalfWrittenLevelSceneIsRefusedAtStart) {
    for (const char* broken : {"scenes/single_gate.json", "scenes/double_gate.json", "animation/gate.json"}) {
        SCOPED_TRACE(broken);
        fs::path assets = CopyOfAssets();
        // Read completely before the stream below empties the file. Half of the text lacks its
        // closing brackets, so it cannot be valid JSON.
        std::string text = ReadFile(assets / broken);
        std::ofstream(assets / broken, std::ios::trunc) << text.substr(0, text.size() / 2);
        RunResult run = Gatehold("--headless --autoplay " + Folders(assets));
        EXPECT_EQ(run.exitCode, 2);
        // Must stop the test here, because the next check reads the first entry.
        ASSERT_EQ(run.errorLines.size(), 1u);
        EXPECT_NE(run.errorLines[0].find(std::string(broken) + ": malformed JSON"), std::string::npos)
            << run.errorLines[0];
        EXPECT_EQ(run.out, "") << "no frame ran, so nothing of the match reached the store";
        fs::remove_all(assets);
        // The next round starts without player data, as the first one did.
        fs::remove_all(temp.Path() / "data");
    }
}

// A collector that takes the connection and never answers does not hold the exit: the transfer in
// flight is cancelled, and the player's data is flushed before it.
TEST_F(GateholdRun, QuittingWhileTheCollectorStallsIsQuick) {
    // Both runs share this folder; that is how the events of the first reach the second, which is
    // the only one given a collector address.
    std::string data = " --data-dir '" + (temp.Path() / "data").string() + "'";
    ASSERT_EQ(Gatehold("--headless --frames 30" + data).exitCode, 0) << "a first run leaves events to send";
    Testing::StalledCollector collector;
    ASSERT_FALSE(collector.Url().empty()) << "no loopback port for the collector";
    const std::string& url = collector.Url();

    // A steady clock is not moved by changes to the system time, which could otherwise falsify the
    // measured span.
    auto start = std::chrono::steady_clock::now();
    RunResult run = Gatehold("--headless --frames 30 --analytics-url " + url + data);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.exitCode, 0);
    // Loose on purpose (a busy machine); waiting for the transfer would take 20 s.
    EXPECT_LT(took, std::chrono::seconds(3));
}

TEST_F(GateholdRun, AMalformedScriptIsOneLineAndExitCode2) {
    fs::path script = temp.Path() / "taps.script";
    std::ofstream(script) << "# taps\nframe 10 tap-gate 0\nframe ten tap 1 2\n";
    RunResult run = Gatehold("--headless --script '" + script.string() + "' " +
                             Folders(fs::path(GATEHOLD_SOURCE_DIR) / "assets"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errorLines, std::vector<std::string>{
                                  script.string() + ":3: expected 'frame N tap X Y', 'frame N tap-gate K' or "
                                                    "'frame N press NAME'"});
}

TEST_F(GateholdRun, MissingBuildListIsOneLineAndExitCode2) {
    fs::path assets = CopyOfAssets();
    fs::remove(assets / "build.json");
    RunResult run = Gatehold("--headless --frames 1 " + Folders(assets));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errorLines, std::vector<std::string>{"no file 'build.json' in '" + assets.string() + "'"});
}

TEST_F(GateholdRun, MalformedSceneIsOneLineAlsoInTheLogFileAndExitCode2) {
    fs::path assets = CopyOfAssets();
    // The text is 12 characters long and stops after a comma, where the next key should begin.
    // That is why the parser reports column 13 and an object key.
    std::ofstream(assets / "scenes/main.json", std::ios::trunc) << "[{\"id\": \"x\",";
    fs::path logFile = temp.Path() / "run.log";
    RunResult run = Gatehold("--headless --frames 1 --log '" + logFile.string() + "' " + Folders(assets));
    EXPECT_EQ(run.exitCode, 2);
    const std::string line =
        "scenes/main.json: malformed JSON: parse error at line 1, column 13: syntax error while parsing "
        "object key - "
        "unexpected end of input; expected string literal";
    EXPECT_EQ(run.errorLines, std::vector<std::string>{line});
    // The log must hold exactly the same line, so neither a time stamp nor any other entry may be
    // added to it in this run.
    EXPECT_EQ(LinesOf(ReadFile(logFile)), std::vector<std::string>{line});
}

}  // namespace

namespace {

// Edits the JSON file `path` of an assets copy in place.
template <class Edit>
void EditJson(const fs::path& path, Edit edit) {
    // The file is parsed before the stream below opens and empties it; in the other order there
    // would be nothing left to read. That stream is a temporary and closes with its statement, so
    // a run started afterwards sees the whole file.
    auto data = nlohmann::json::parse(ReadFile(path));
    edit(data);
    std::ofstream(path, std::ios::trunc) << data.dump(1);
}

// The object of a scene or template file with this id.
nlohmann::json& ObjectWithId(nlohmann::json& objects, const std::string& id) {
    // Returns a reference into the caller's document, so a change made through it is what EditJson
    // writes back. An unknown id throws, which fails the test instead of running it with unchanged
    // assets.
    for (auto& object : objects) {
        if (object["id"] == id) return object;
    }
    throw std::runtime_error("no object " + id);
}

nlohmann::json& SpawnManagerOf(nlohmann::json& mainScene) {
    for (auto& object : mainScene) {
        // Indexing a missing key of a non-const object would insert it as null, and EditJson would
        // write that into the scene. Objects without components are therefore skipped first.
        if (!object.contains("components")) continue;
        for (auto& component : object["components"]) {
            if (component["type"] == "SpawnManager") return component;
        }
    }
    throw std::runtime_error("no SpawnManager");
}

// A copy of the real assets with one change, refused at start in one line, exit code 2.
TEST_F(GateholdRun, AssetsThatNoLevelCanBePlayedWithAreRefusedAtStartInOneLine) {
    using Edit = std::function<void(const fs::path& assets)>;
    // Wraps a change to the SpawnManager into one that works on an assets folder. The inner lambda
    // takes `edit` by value, because it is called long after this function has returned.
    auto editMainScene = [](std::function<void(nlohmann::json & spawner)> edit) -> Edit {
        return [edit](const fs::path& assets) {
            EditJson(assets / "scenes/main.json",
                     [&](nlohmann::json& scene) { edit(SpawnManagerOf(scene)); });
        };
    };
    // Captures the two pointers by value, which is enough because the callers pass string
    // literals, and those live as long as the program.
    auto untag = [](const char* file, const char* id) -> Edit {
        return [=](const fs::path& assets) {
            EditJson(assets / file, [&](nlohmann::json& objects) { ObjectWithId(objects, id).erase("tag"); });
        };
    };
    // `what` names the case in a failure trace, `edit` makes the one change to a fresh copy, and
    // `line` is the complete error expected from it.
    struct Case {
        const char* what;
        Edit edit;
        std::string line;
    };
    const Case cases[] = {
        {"the main scene as a level scene",
         [](const fs::path& assets) {
             // Puts the main scene at index 1 as well, the place where the SpawnManager looks for
             // its single gate scene. Index 2 keeps its usual scene, so only one entry is wrong.
             std::ofstream(assets / "build.json", std::ios::trunc)
                 << R"(["scenes/main.json", "scenes/main.json", "scenes/double_gate.json"])";
         },
         "build.json: build index 1 (SpawnManager's _singleGateSceneBuindIndex) is the main scene "
         "'scenes/main.json', not a level scene"},
        {"a level scene index outside the build list",
         editMainScene([](nlohmann::json& spawner) { spawner["_doubleGateSceneBuindIndex"] = 7; }),
         "build.json: SpawnManager's _doubleGateSceneBuindIndex 7 is not in the build list (0 to 3)"},
        {"a level scene without its castle", untag("scenes/double_gate.json", "castle"),
         "scenes/double_gate.json (build index 2, SpawnManager's _doubleGateSceneBuindIndex): a level scene "
         "needs a collider tagged \"Castle\""},
        {"a level scene whose gate has no controller",
         [](const fs::path& assets) {
             EditJson(assets / "scenes/single_gate.json", [](nlohmann::json& objects) {
                 // Bound by reference: erasing from a copy would leave the scene unchanged.
                 auto& components = ObjectWithId(objects, "gate")["components"];
                 // Depends on the order in the scene file: the controller has to be the first
                 // component of the gate.
                 components.erase(components.begin());  // the AnimationController
             });
         },
         "scenes/single_gate.json (build index 1, SpawnManager's _singleGateSceneBuindIndex): a level scene "
         "needs an object with Gate, AnimationController"},
        {"the demonstration scene as a level scene",
         editMainScene([](nlohmann::json& spawner) { spawner["_singleGateSceneBuindIndex"] = 3; }),
         "scenes/kit_demo.json (build index 3, SpawnManager's _singleGateSceneBuindIndex): a level scene "
         "needs "
         "an object with Gate, AnimationController"},
        {"an enemy template without its tag", untag("templates/enemy.json", "root"),
         "templates/enemy.json (SpawnManager's _enemyTemplate): the template needs a collider tagged "
         "\"Enemy\""},
        {"an ally template without its tag", untag("templates/ally_with_treasure.json", "root"),
         "templates/ally_with_treasure.json (SpawnManager's _allyWithTreasureTemplate): the template needs a "
         "collider tagged \"Ally\""},
        {"no boss template",
         editMainScene([](nlohmann::json& spawner) { spawner["_enemyBossTemplate"] = nullptr; }),
         "scenes/main.json: SpawnManager names no _enemyBossTemplate"},
        {"a gate layer of -1",
         [](const fs::path& assets) { std::ofstream(assets / "settings/layers.json") << R"({"Gate": -1})"; },
         "settings/layers.json: field 'Gate': -1 is outside its range 0 to 31"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        fs::path assets = CopyOfAssets();
        bad.edit(assets);
        RunResult run = Gatehold("--headless --autoplay " + Folders(assets));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errorLines, std::vector<std::string>{bad.line});
        fs::remove_all(assets);
    }
}

// A run that plays for a result and is cut short by its bound says so. A run that only counts its frames,
// such as HeadlessRunLoadsTheMainSceneAndExitsCleanly's, still exits 0.
TEST_F(GateholdRun, AHeadlessRunCutShortWithoutAResultSaysSoAndExitsNonZero) {
    auto assets = fs::path(GATEHOLD_SOURCE_DIR) / "assets";
    // Five seconds are too short for the first level to be decided, so the bound ends the run and
    // not a win or a loss.
    RunResult bot = Gatehold("--headless --autoplay --seconds 5 " + Folders(assets));
    EXPECT_EQ(bot.exitCode, 3);
    EXPECT_EQ(bot.errorLines,
              (std::vector<std::string>{
                  "level 0: no result within the run's 5.00 seconds: the level neither won nor lost"}));
    fs::path report = temp.Path() / "report.json";
    RunResult reported =
        Gatehold("--headless --autoplay --seconds 5 --report '" + report.string() + "' " + Folders(assets));
    EXPECT_EQ(reported.exitCode, 3);
    // Searches the raw text, so it also depends on the report being written with a space after the
    // colon.
    EXPECT_NE(ReadFile(report).find("\"result\": \"Game\""), std::string::npos)
        << "the report is still written";
    // The same run with 300 seconds instead of 5 exits 0, which shows that the code 3 above came
    // from the bound and not from the autoplay.
    RunResult won = Gatehold("--headless --autoplay --seconds 300 " + Folders(assets));
    EXPECT_EQ(won.exitCode, 0) << won.out;
}

TEST_F(GateholdRun, CheckPlaysEveryLevelOfTheRealCampaignToAnEnd) {
    RunResult run =
        Gatehold("check --jobs 4 --assets '" + (fs::path(GATEHOLD_SOURCE_DIR) / "assets").string() + "'");
    // The output goes into the failure message because the check names the levels that do not end
    // there, and not on the error stream.
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("ends, with the bot and with an idle player"), std::string::npos) << run.out;
}

// Soldiers that stand still (a speed the game takes) leave one level that neither wins nor loses: the
// check names that level for both players, and no other.
TEST_F(GateholdRun, CheckReportsALevelThatCannotEnd) {
    fs::path assets = CopyOfAssets();
    EditJson(assets / "levels/level_04.json", [](nlohmann::json& level) { level["SoldierSpeed"] = 0; });
    RunResult run = Gatehold("check --jobs 4 --assets '" + assets.string() + "'");
    EXPECT_EQ(run.exitCode, 3);
    // Comparing the whole list also fixes the order, bot before idle, although four jobs play at
    // the same time.
    EXPECT_EQ(LinesOf(run.out),
              (std::vector<std::string>{
                  "level 4: neither won nor lost within 1800 seconds of play by the bot player",
                  "level 4: neither won nor lost within 1800 seconds of play by the idle player"}));
}

TEST_F(GateholdRun, CheckRefusesBadOptionsAndAnUnreadableCampaignInOneLine) {
    fs::path assets = CopyOfAssets();
    // A plain nlohmann parse accepts a repeated key and keeps the last value, here 3. The expected
    // refusal therefore needs a check beyond ordinary JSON syntax.
    std::ofstream(assets / "levels/level_02.json", std::ios::trunc)
        << R"({"SoldierSpeed": 2, "SoldierSpeed": 3})";
    RunResult run = Gatehold("check --assets '" + assets.string() + "'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errorLines,
              (std::vector<std::string>{"gatehold check: levels/level_02.json: malformed JSON: the "
                                        "key 'SoldierSpeed' is written twice in one object"}));
    // For zero jobs only the exit code and the number of lines are fixed; the wording is left
    // open.
    RunResult option = Gatehold("check --jobs 0");
    EXPECT_EQ(option.exitCode, 2);
    EXPECT_EQ(option.errorLines.size(), 1u);
}

}  // namespace
