// What a gate kill shows beside the score: a "+N" over the gate, the combo from the second kill in a row,
// a short camera shake that comes back to rest, and praise that pops to its full size.
#include <algorithm>

#include "game/gate/Gate.h"
#include "game/match/GameSettings.h"
#include "game/match/Services.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scenes.h"
#include "platform/ui/TextLabel.h"
#include "tests/e2e/GameRun.h"

namespace Testing {
namespace {

constexpr int PlainLevel = 3;

class FeedbackTest : public GameRun {
protected:
    static Platform::TextLabel* Label(const std::string& name) {
        for (auto& label : Platform::Scenes::FindAll<Platform::TextLabel>()) {
            if (label->Object().Name() == name) return label.Get();
        }
        return nullptr;
    }
};

TEST_F(FeedbackTest, GateKillsShowTheirPointsTheComboAndShakeTheCamera) {
    CommandLine options = Options();
    StoreLevel(options, PlainLevel);
    Start(options);
    ASSERT_TRUE(FramesUntil([&] { return State() == GameState::Game; }));
    auto* popup = Label("ScorePopupText");
    auto* combo = Label("ComboText");
    auto* praise = Label("PraiseText");
    ASSERT_TRUE(popup && combo && praise);
    glm::vec3 rest = Platform::Camera::Main()->Transform().Position();
    int kills = 0;
    Manager().OnEnemyDefeated.AddListener([&] { ++kills; });
    // The shut gate kills every enemy that runs into it.
    ASSERT_TRUE(FramesUntil([&] { return kills == 1; }));
    Frame();
    EXPECT_EQ(popup->Text(), "+10");
    EXPECT_EQ(combo->Text(), "") << "one kill is no combo yet";
    EXPECT_NE(Platform::Camera::Main()->Transform().Position(), rest) << "the camera shakes";
    EXPECT_LT(praise->Transform().LocalScale().x, 1) << "the praise pops from small";
    ASSERT_TRUE(FramesUntil([&] { return Platform::Camera::Main()->Transform().Position() == rest; }, 30))
        << "and comes back to rest";
    ASSERT_TRUE(FramesUntil([&] { return praise->Transform().LocalScale().x == 1; }, 30));
    // The combo label follows the combo: shown from two kills in a row, gone when an ally's death ends it;
    // it names what the next kill pays, which the campaign's cap holds however long the run.
    int cap = Services::Instance()->GameSettings()->ComboMultiplierCap;
    ASSERT_GE(cap, 2);
    for (int seen = kills; kills < 6;) {
        ASSERT_TRUE(FramesUntil([&] { return kills > seen; }));
        seen = kills;
        auto current = Manager().Combo();
        EXPECT_EQ(combo->Text(),
                  current && *current >= 2 ? "COMBO x" + std::to_string(std::min(*current, cap)) : "");
    }
}

}  // namespace
}  // namespace Testing
