/*
 * Runs small tap scripts in a world and checks the frame and place at which a component sees each
 * press and release. The script is parsed and handed to the player, frames are then advanced, and
 * the watcher's list is compared with the expected one.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/Pointer.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

// Every press the game sees, as "frame:x,y", and every release as "frame:up".
struct PressWatch : Component {
    std::vector<std::string> seen;
    void OnFrame() override {
        auto at = std::to_string(Clock::FrameCount()) + ":";
        // The release is noted before the press because one frame can have both, when taps follow
        // each other on neighbouring frames.
        if (Pointer::WentUp()) seen.push_back(at + "up");
        if (Pointer::WentDown()) {
            seen.push_back(at + std::to_string(int(Pointer::Position().x)) + "," +
                           std::to_string(int(Pointer::Position().y)));
        }
    }
};

using Seen = std::vector<std::string>;

class InputScriptPlayerTest : public Testing::WorldTest {
protected:
    InputScriptPlayer& Play(const std::string& text) {
        std::string error;
        auto script = InputScript::Parse(text, "taps.txt", error);
        EXPECT_TRUE(script) << error;
        auto& player = world.Service<InputScriptPlayer>();
        player.Play(std::move(*script));
        return player;
    }
    // The watcher exists before any frame runs, so it misses none.
    PressWatch& watch = Create("Watch").Add<PressWatch>();
};

TEST_F(InputScriptPlayerTest, TapsPressOnTheirFrameAndReleaseOnTheNext) {
    auto& player = Play("frame 3 tap 270 480\nframe 4 tap 10 20\n");
    Frames(2);
    EXPECT_FALSE(player.IsFinished());
    Frames(4);
    // Frame 4 ends the first tap and starts the second.
    EXPECT_EQ(watch.seen, (Seen{"3:270,480", "4:up", "4:10,20", "5:up"}));
    EXPECT_TRUE(player.IsFinished());
}

TEST_F(InputScriptPlayerTest, GatesAndButtonsAreTappedWhereTheResolversSay) {
    auto& player = Play("frame 1 tap-gate 1\nframe 3 press Retry\n");
    std::vector<int> gatesAsked;
    player.SetGateResolver([&](int gate) -> std::optional<glm::vec2> {
        gatesAsked.push_back(gate);
        return glm::vec2(100 + gate, 200);
    });
    // Unknown names give nullopt, which the player treats as no such button.
    player.SetButtonResolver([](const std::string& name) -> std::optional<glm::vec2> {
        if (name == "Retry") return glm::vec2(50, 60);
        return std::nullopt;
    });
    Frames(4);
    EXPECT_EQ(gatesAsked, std::vector<int>{1});
    EXPECT_EQ(watch.seen, (Seen{"1:101,200", "2:up", "3:50,60", "4:up"}));
}

TEST_F(InputScriptPlayerTest, UnresolvedTargetIsAnErrorNamingTheScriptLine) {
    auto& player =
        Play("frame 1 tap-gate 4\n# no resolver for buttons\nframe 2 press Start\nframe 3 tap 5 5\n");
    player.SetGateResolver([](int) { return std::nullopt; });
    Frames(3);
    EXPECT_TRUE(log.ExpectError("taps.txt:1: there is no gate 4 to tap"));
    EXPECT_TRUE(log.ExpectError("taps.txt:3: there is no button 'Start' to press"));
    // The two failed actions press nothing and do not stop the later tap.
    EXPECT_EQ(watch.seen, Seen{"3:5,5"});
}

TEST_F(InputScriptPlayerTest, ActionWhoseFrameHasPassedRunsOnTheFirstFramePlayed) {
    // Five frames have passed, so the tap meant for frame 2 runs on frame 6, while the one for
    // frame 7 keeps its time.
    Frames(5);
    Play("frame 2 tap 1 1\nframe 7 tap 2 2\n");
    Frames(3);
    EXPECT_EQ(watch.seen, (Seen{"6:1,1", "7:up", "7:2,2", "8:up"}));
}

}  // namespace
