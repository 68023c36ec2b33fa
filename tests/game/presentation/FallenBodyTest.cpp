#include "game/presentation/FallenBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/match/GameSettings.h"
#include "game/soldiers/Ally.h"
#include "game/soldiers/Enemy.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/core/Scenes.h"
#include "tests/game/presentation/MainSceneWorld.h"

using namespace Platform;

namespace {

// A soldier's death leaves its body for a moment, by the death effects of the real templates.
class FallenBodyTest : public Testing::MainSceneWorld {
protected:
    static constexpr int MaxBodies = 12;  // as the effect templates set it
    static constexpr float ClipSeconds = 1.5f;

    struct Seen {
        Ref<SceneObject> soldier;
        glm::vec3 position;
        glm::quat rotation;
    };
    static std::vector<Seen> Soldiers() {
        std::vector<Seen> seen;
        auto add = [&seen](const auto& soldiers) {
            for (auto& soldier : soldiers) seen.push_back({soldier->Object().Self(), soldier->Transform().Position(), soldier->Transform().Rotation()});
        };
        add(Scenes::FindAll<Ally>());
        add(Scenes::FindAll<Enemy>());
        return seen;
    }
    static std::vector<Ref<FallenBody>> Bodies() { return Scenes::FindAll<FallenBody>(); }
    // Whether a death effect still plays where a soldier fell.
    static bool EffectAt(glm::vec3 place) {
        auto effects = Scenes::FindAll<ParticleEffect>();
        return std::any_of(effects.begin(), effects.end(), [place](const Ref<ParticleEffect>& effect) {
            return !effect->Transform().Parent() && glm::distance(effect->Transform().Position(), place) < 1e-4f;
        });
    }
    static int Count(const std::string& name) {
        int count = 0;
        for (auto& effect : Scenes::FindAll<ParticleEffect>()) count += effect->Object().Name() == name;
        return count;
    }
};

TEST_F(FallenBodyTest, AGateKillLeavesABodyThatFallsAwayFromTheDoorsSinksAndGoes) {
    Manager().StartLevel();
    std::vector<Seen> before;
    for (int frame = 0; frame < 3000 && Bodies().empty(); ++frame) {
        before = Soldiers();
        Frames();
    }
    auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 1u);
    auto dead = std::find_if(before.begin(), before.end(), [](const Seen& seen) { return !seen.soldier; });
    ASSERT_NE(dead, before.end()) << "the soldier itself left the match in the frame it died";
    FallenBody& body = *bodies.front();
    EXPECT_FALSE(body.Transform().Parent()) << "it lies on its own, not with its effect";
    EXPECT_LT(glm::distance(body.Transform().Position(), dead->position), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(body.Transform().Rotation(), dead->rotation)), 0.9999f) << "facing the way it ran";
    auto controller = body.Get<AnimationController>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->CurrentStateName(0), "Death");
    EXPECT_TRUE(EffectAt(dead->position)) << "beside its burst";

    Frames(40);
    auto model = body.Transform().Find("Model");
    ASSERT_TRUE(model);
    EXPECT_LT(glm::dot(model->Up(), dead->rotation * glm::vec3(0, 0, 1)), -0.9f)
        << "fallen on its back, away from the gate and the burst in front of it";
    Frames(20);
    EXPECT_FALSE(EffectAt(dead->position)) << "the burst is over";
    EXPECT_TRUE(bodies.front()) << "while the body still lies";
    int frames = 60;
    while (bodies.front() && frames < 200) {
        Frames();
        ++frames;
    }
    EXPECT_NEAR(frames, ClipSeconds * 60, 2) << "gone at the end of its clip";
}

TEST_F(FallenBodyTest, AMassKillLeavesNoMoreBodiesThanTheCapAndEveryBurst) {
    Manager().StartLevel();
    auto effect = Services::Instance()->GameSettings()->EnemyDeathByGateEffectTemplate;
    constexpr int Deaths = 20;
    for (int i = 0; i < Deaths; ++i) Scenes::Clone(effect, {2.0f * i - 20, 0, 10}, glm::quat(1, 0, 0, 0));
    Frames();
    EXPECT_EQ(Bodies().size(), static_cast<std::size_t>(MaxBodies));
    EXPECT_EQ(Count("Burst"), Deaths);
    ASSERT_TRUE(FramesUntil([] { return Bodies().empty(); }, 120));
    Scenes::Clone(effect, {0, 0, 10}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(Bodies().size(), 1u) << "room again once they have gone";
}

}  // namespace
