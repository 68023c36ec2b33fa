// The final fight's charge on the double-gate level: the formation reaches the boss through the gate
// openings, never through the wall between or beside them.
#include <map>

#include "game/gate/Gate.h"
#include "game/soldiers/Ally.h"
#include "platform/core/Scenes.h"
#include "tests/e2e/GameRun.h"

namespace Testing {
namespace {

constexpr int DoubleGateLevel = 4;
// The doors span five units to each side of a gate's centre.
constexpr float DoorsHalfWidth = 5;

class FinalFightPathTest : public GameRun {};

TEST_F(FinalFightPathTest, TheChargeCrossesTheWallLineOnlyThroughTheOpenings) {
    CommandLine options = Options();
    options.Autoplay = true;
    StoreLevel(options, DoubleGateLevel);
    Start(options);
    ASSERT_TRUE(FramesUntil([&] { return State() == GameState::FinalFight; }));
    std::vector<float> openings;
    for (auto& gate : GateTargets::Gates()) openings.push_back(gate->Transform().Position().x);
    ASSERT_EQ(openings.size(), 2u);
    float line = GateTargets::Gates().front()->Transform().Position().z;
    auto throughAnOpening = [&](float x) {
        for (float centre : openings) {
            if (std::abs(x - centre) < DoorsHalfWidth) return true;
        }
        return false;
    };
    std::map<const Ally*, glm::vec3> last;
    int crossings = 0;
    for (int frame = 0; frame < 6000 && app->Running() && State() == GameState::FinalFight; ++frame) {
        for (auto& ally : Manager().Allies()) {
            glm::vec3 now = ally->Transform().Position();
            auto before = last.find(ally.Get());
            if (before != last.end() && (before->second.z - line) * (now.z - line) < 0) {
                ++crossings;
                EXPECT_TRUE(throughAnOpening((before->second.x + now.x) / 2))
                    << "an ally crossed the wall at x " << now.x;
            }
            last[ally.Get()] = now;
        }
        Frame();
    }
    EXPECT_GT(crossings, 3) << "the formation charged through the gates";
    EXPECT_NE(State(), GameState::FinalFight) << "the fight ended";
}

}  // namespace
}  // namespace Testing
