// Where a tap works a gate on the real level scenes: anywhere in the gate's column from its doors up to
// at least 200 of 960 pixels above them, on any screen size; with two gates, each its own half of the
// screen. Below the doors (the formation) and high above them (the heads-up display) nothing switches.
#include "game/gate/Gate.h"
#include "platform/camera/Camera.h"
#include "platform/input/ScreenInfo.h"
#include "tests/e2e/GameRun.h"

namespace Testing {
namespace {

constexpr int SingleGateLevel = 3;
constexpr int DoubleGateLevel = 4;
constexpr float DoorHeight = 5;

class GateTapTest : public GameRun, public ::testing::WithParamInterface<glm::vec2> {
protected:
    void TearDown() override {
        GameRun::TearDown();
        Platform::ScreenInfo::Reset();
    }
    void StartLevel(int level) {
        CommandLine options = Options();
        StoreLevel(options, level);
        Start(options);
        ASSERT_TRUE(FramesUntil([&] { return State() == GameState::Game; }));
        Platform::ScreenInfo::SetSize(GetParam());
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
    // The screen rows of the first gate's doors, at their foot and at their top (y up).
    static glm::vec2 DoorRows() {
        auto camera = Platform::Camera::Main();
        glm::vec3 foot = GateTargets::Gates().front()->Transform().Position();
        return {camera->ScreenPointOf(foot).y, camera->ScreenPointOf(foot + glm::vec3(0, DoorHeight, 0)).y};
    }

    struct Case {
        const char* where;
        float x;         // share of the screen's width
        float rowAbove;  // pixels above the doors' top on a 960-pixel-high screen (below: negative)
        std::vector<int> switched;
    };
    void Check(const std::vector<Case>& cases) {
        glm::vec2 screen = Platform::ScreenInfo::Size();
        float pixel = screen.y / 960;
        glm::vec2 rows = DoorRows();
        float top = rows.y;
        ASSERT_GT(top - rows.x, 40 * pixel) << "the doors stand upright on the screen";
        for (const auto& [where, x, rowAbove, expected] : cases) {
            SCOPED_TRACE(where);
            EXPECT_EQ(Switched(glm::vec2(x * screen.x, top + rowAbove * pixel)), expected);
        }
    }
};

TEST_P(GateTapTest, OneGateTakesItsWholeColumnFromTheDoorsTo200PixelsAboveThem) {
    StartLevel(SingleGateLevel);
    float doorsMiddle = -DoorHeight * 4;  // about halfway down the doors, which are about 54 pixels high
    Check({
        {"the doors", 0.5f, doorsMiddle, {0}},
        {"the doors' foot", 0.5f, -50, {0}},
        {"the doors' top", 0.5f, 0, {0}},
        {"beside the doors, at the screen's left edge", 0.01f, doorsMiddle, {0}},
        {"beside the doors, at the screen's right edge", 0.99f, doorsMiddle, {0}},
        {"100 pixels up the lane", 0.5f, 100, {0}},
        {"200 pixels up the lane", 0.5f, 200, {0}},
        {"200 pixels up, at the left edge", 0.01f, 200, {0}},
        {"200 pixels up, at the right edge", 0.99f, 200, {0}},
        {"the formation below the doors", 0.5f, -140, {}},
        {"the heads-up display at the top", 0.5f, 400, {}},
    });
}

TEST_P(GateTapTest, TwoGatesTakeExactlyTheirOwnHalfOfTheScreen) {
    StartLevel(DoubleGateLevel);
    float doorsMiddle = -DoorHeight * 4;
    float justLeft = 0.5f - 0.5f / Platform::ScreenInfo::Size().x;  // the last pixel of the left half
    Check({
        {"the left gate's doors", 0.25f, doorsMiddle, {0}},
        {"the right gate's doors", 0.75f, doorsMiddle, {1}},
        {"the centre post, left of the middle", justLeft, doorsMiddle, {0}},
        {"the centre post, at the middle", 0.5f, doorsMiddle, {1}},
        {"the left screen edge", 0.01f, doorsMiddle, {0}},
        {"the right screen edge", 0.99f, doorsMiddle, {1}},
        {"200 pixels up, left of the middle", justLeft, 200, {0}},
        {"200 pixels up, at the middle", 0.5f, 200, {1}},
        {"200 pixels up, at the left edge", 0.01f, 200, {0}},
        {"200 pixels up, at the right edge", 0.99f, 200, {1}},
        {"the formation below the doors", 0.25f, -140, {}},
        {"the heads-up display at the top", 0.75f, 400, {}},
    });
}

// The window's own size, a phone's, and a wide desktop window.
INSTANTIATE_TEST_SUITE_P(Screens, GateTapTest,
                         ::testing::Values(glm::vec2(540, 960), glm::vec2(1080, 2340), glm::vec2(1600, 900)),
                         [](const auto& info) {
                             return std::to_string(int(info.param.x)) + "x" +
                                    std::to_string(int(info.param.y));
                         });

}  // namespace
}  // namespace Testing
