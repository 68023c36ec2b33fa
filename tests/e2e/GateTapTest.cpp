// Where a tap works a gate on the real level scenes: the doors, the gate's width around them and the
// approach lane above them for at least 150 of the screen's 960 pixels; with two gates, each its own side.
#include "game/gate/Gate.h"
#include "platform/input/ScreenInfo.h"
#include "tests/e2e/GameRun.h"

namespace Testing {
namespace {

constexpr int SingleGateLevel = 3;
constexpr int DoubleGateLevel = 4;

class GateTapTest : public GameRun {
protected:
    void StartLevel(int level) {
        CommandLine options = Options();
        StoreLevel(options, level);
        Start(options);
        ASSERT_TRUE(FramesUntil([&] { return State() == GameState::Game; }));
        ASSERT_EQ(Platform::ScreenInfo::Size(), glm::vec2(540, 960));
    }
    // Which gates (scene order) a tap at `point` switches.
    std::vector<int> Switched(glm::vec2 point) {
        auto gates = GateTargets::Gates();
        std::vector<bool> open;
        for (auto& gate : gates) open.push_back(IsOpen(*gate));
        EXPECT_TRUE(finger.Tap(point));
        Frame();
        Frame();
        std::vector<int> switched;
        for (std::size_t i = 0; i < gates.size(); ++i) {
            if (IsOpen(*gates[i]) != open[i]) switched.push_back(static_cast<int>(i));
        }
        return switched;
    }
    static bool IsOpen(const Gate& gate) {
        return gate.GateState() == GateState::Open || gate.GateState() == GateState::Opening;
    }

    struct Case {
        const char* where;
        glm::vec2 offset;  // from the first gate's doors on the screen (y up)
        std::vector<int> switched;
    };
    void Check(const std::vector<Case>& cases) {
        glm::vec2 doors = *gates->TapPoint(0);
        for (const auto& [where, offset, expected] : cases) {
            SCOPED_TRACE(where);
            EXPECT_EQ(Switched(doors + offset), expected);
        }
    }
};

TEST_F(GateTapTest, TheDoorsTheGatesWidthAndTheLaneAboveThemSwitchTheGate) {
    StartLevel(SingleGateLevel);
    // The doors span about 140 pixels across (from post to post).
    Check({
        {"the doors", {0, 0}, {0}},
        {"the left door's end", {-66, 0}, {0}},
        {"the right door's end", {66, 0}, {0}},
        {"just below the doors", {0, -20}, {0}},
        {"150 pixels up the lane", {0, 150}, {0}},
        {"150 pixels up, at the gate's left edge", {-60, 150}, {0}},
        {"150 pixels up, at the gate's right edge", {60, 150}, {0}},
        {"far up the lane, by the spawn points", {0, 230}, {}},
        {"the formation below", {0, -140}, {}},
        {"the wall far to the left", {-220, 0}, {}},
        {"the wall far to the right", {220, 0}, {}},
    });
}

TEST_F(GateTapTest, WithTwoGatesEachTakesItsOwnSideOfTheScreen) {
    StartLevel(DoubleGateLevel);
    glm::vec2 left = *gates->TapPoint(0);
    glm::vec2 right = *gates->TapPoint(1);
    ASSERT_LT(left.x, 270);
    ASSERT_GT(right.x, 270);
    float toCentre = 270 - left.x;
    Check({
        {"the left doors", {0, 0}, {0}},
        {"just left of the screen's middle", {toCentre - 6, 0}, {0}},
        {"just right of the screen's middle", {toCentre + 6, 0}, {1}},
        {"the right doors", right - left, {1}},
        {"150 pixels up the left lane", {0, 150}, {0}},
        {"150 pixels up the right lane", right - left + glm::vec2(0, 150), {1}},
        {"the left screen edge", {-left.x + 4, 0}, {}},
        {"far up the lanes", {toCentre - 40, 240}, {}},
    });
}

}  // namespace
}  // namespace Testing
