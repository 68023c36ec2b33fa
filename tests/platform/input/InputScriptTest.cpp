/*
 * Feeds script text to the parser, from a string or from a file on disk, and checks the actions it
 * yields or the one error it gives instead. Good input must come out sorted by frame, with each
 * action still knowing its line in the text. Bad input must give no script at all, and an error
 * that starts with the source's name.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/input/InputScript.h"
#include "tests/support/TempDir.h"

using namespace Platform;

namespace {

TEST(InputScriptTest, ReadsEveryKindOfLineInFrameOrder) {
    std::string error;
    auto script = InputScript::Parse(
        "# warm-up\n"
        "frame 130 tap-gate 2\r\n"
        "\n"
        "  frame 120   tap 270.5 480  \n"
        "frame 140 press Start Button\n"
        "frame 120 tap 1 2\n",
        "script.txt", error);
    ASSERT_TRUE(script) << error;
    auto& actions = script->Actions();
    ASSERT_EQ(actions.size(), 4u);
    // Same-frame lines keep their written order.
    EXPECT_EQ(actions[0].kind, InputAction::Kind::Tap);
    EXPECT_EQ(actions[0].frame, 120u);
    EXPECT_EQ(actions[0].point, glm::vec2(270.5f, 480));
    EXPECT_EQ(actions[0].line, 4);
    EXPECT_EQ(actions[1].point, glm::vec2(1, 2));
    EXPECT_EQ(actions[2].kind, InputAction::Kind::TapGate);
    EXPECT_EQ(actions[2].gate, 2);
    EXPECT_EQ(actions[2].line, 2);
    EXPECT_EQ(actions[3].kind, InputAction::Kind::Press);
    // A press takes the rest of the line as its name, inner space included.
    EXPECT_EQ(actions[3].name, "Start Button");
    EXPECT_EQ(actions[3].frame, 140u);
}

TEST(InputScriptTest, BadLineIsOneErrorWithItsLineNumber) {
    const char* badLines[] = {
        "frame 10",
        "frame 10 tap 5",
        "frame 10 tap 5 6 7",
        "frame ten tap 5 6",
        "frame -1 tap 5 6",
        "frame 10 tap x 6",
        "frame 10 tap nan 6",
        "frame 10 tap-gate",
        "frame 10 tap-gate -1",
        "frame 10 tap-gate 1.5",
        "frame 10 press",
        "frame 10 swipe 1 2",
        "tap 5 6",
        "frame10 tap 5 6",
    };
    for (const char* bad : badLines) {
        std::string error;
        // The bad line is third, after a valid line and a comment, so one bad line must refuse the
        // whole script.
        auto script =
            InputScript::Parse(std::string("frame 1 tap 0 0\n# fine\n") + bad + "\n", "script.txt", error);
        EXPECT_FALSE(script) << bad;
        EXPECT_EQ(error,
                  "script.txt:3: expected 'frame N tap X Y', 'frame N tap-gate K' or 'frame N press NAME'")
            << bad;
    }
}

TEST(InputScriptTest, LoadsAFileAndNamesAMissingOne) {
    Testing::TempDir dir;
    std::string path = (dir.Path() / "taps.txt").string();
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Load reads it.
    std::ofstream(path) << "frame 3 tap 1 1\nframe 4 jump\n";
    std::string error;
    EXPECT_FALSE(InputScript::Load(path, error));
    EXPECT_EQ(error, path + ":2: expected 'frame N tap X Y', 'frame N tap-gate K' or 'frame N press NAME'");

    EXPECT_FALSE(InputScript::Load((dir.Path() / "none.txt").string(), error));
    EXPECT_EQ(error, (dir.Path() / "none.txt").string() + ": cannot read the input script");
    EXPECT_FALSE(InputScript::Load(dir.Path().string(), error)) << "a folder is not a script";
}

}  // namespace
