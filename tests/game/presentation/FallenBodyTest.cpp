/*
 * Kills soldiers of the real templates and follows what stays behind: a body that takes over the
 * soldier's own model, and a burst beside it. A soldier is destroyed by its death, so whatever a
 * test compares later is recorded before the kill, by Soldiers or BodyOf. References turn empty
 * once their object is destroyed, and the tests use this to tell what is gone and what has
 * outlived the soldier. One test waits for a kill by the match itself; the others call Kill
 * directly, or clone an effect with no soldier at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/gate/SoldierDeathByGate.h"
#include "game/match/GameSettings.h"
#include "game/presentation/FallenBody.h"
#include "game/soldiers/Ally.h"
#include "game/soldiers/Enemy.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/core/Scenes.h"
#include "platform/data/AssetLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/presentation/MainSceneWorld.h"

using namespace Platform;

namespace {

// A soldier's death leaves its body for a moment, by the death effects of the real templates.
class FallenBodyTest : public Testing::MainSceneWorld {
protected:
    static constexpr int MaxBodies = 12;  // as the effect templates set it
    static constexpr float ClipSeconds = 1.5f;

    // A soldier as it was before a frame. The position and rotation are copies, because the
    // soldier can no longer be asked once it is gone, while the two references show whether it and
    // its model still exist.
    struct Seen {
        Ref<SceneObject> soldier;
        Ref<Transform> model;
        glm::vec3 position;
        glm::quat rotation;
    };
    static std::vector<Seen> Soldiers() {
        std::vector<Seen> seen;
        auto add = [&seen](const auto& soldiers) {
            for (auto& soldier : soldiers)
                seen.push_back({soldier->Object().Self(), soldier->Transform().Find("Model"),
                                soldier->Transform().Position(), soldier->Transform().Rotation()});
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
            // An effect with a parent is not counted, since its place would be that of whatever
            // carries it.
            return !effect->Transform().Parent() &&
                   glm::distance(effect->Transform().Position(), place) < 1e-4f;
        });
    }
    // The meshes below `root` that are drawn, by name.
    static std::vector<std::string> Drawn(const Transform& root) {
        std::vector<std::string> names;
        // An object below a hidden parent is not drawn even if it is active itself, and one about
        // to be destroyed no longer counts.
        if (auto mesh = root.Object().Get<MeshRenderer>();
            mesh && root.Object().ActiveInHierarchy() && !root.Object().IsDestroying())
            names.push_back(root.Object().Name());
        // Parents come before their children and children in their order, so two lists are equal
        // only if the same names stand in the same places.
        for (auto& child : root.Children()) {
            auto below = Drawn(*child);
            names.insert(names.end(), below.begin(), below.end());
        }
        return names;
    }
    // Loads a template from the source assets and clones it, turned 30 degrees about the vertical.
    // A failed load is reported with its reason.
    static Ref<SceneObject> Spawn(const std::string& path, glm::vec3 place) {
        std::string error;
        auto source = AssetLibrary(GATEHOLD_SOURCE_DIR "/assets").LoadTemplate(path, error);
        EXPECT_TRUE(source) << error;
        return Scenes::Clone(source, place, glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    }
    // An ally in combat; an enemy as the shut gate kills it: out of play and destroyed before its death
    // effect is cloned.
    static void Kill(SceneObject& soldier) {
        // An ally's own sequence does all of its dying; the steps below are for an enemy.
        if (auto ally = soldier.Get<Ally>()) return ally->KillInCombatSequence();
        soldier.SetActive(false);
        // The object stays usable until the frame ends, which is why its component can still be
        // reached on the next line.
        Scenes::Destroy(soldier);
        soldier.Get<SoldierDeathByGate>()->OnKilledByGate.Invoke();
    }
    // Kills the soldier and gives, a frame later, the body that lies with its model.
    Ref<FallenBody> BodyOf(SceneObject& soldier) {
        // Both references are taken before the kill, because the soldier is destroyed during the
        // frame below and must not be touched after it.
        auto gone = soldier.Self();
        auto model = soldier.Transform().Find("Model");
        Kill(soldier);
        Frames();
        EXPECT_FALSE(gone);
        // The model has been moved under the body, so its parent leads there. If the model went
        // with the soldier, both references are empty and so is the result.
        auto holder = model ? model->Parent() : Ref<Transform>{};
        return holder ? holder->Object().Get<FallenBody>() : Ref<FallenBody>{};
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
        // Taken anew before every frame, so that when a body appears the list still shows the
        // soldiers as they were just before the death.
        before = Soldiers();
        Frames();
    }
    auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 1u);
    // The one whose reference has turned empty is the soldier that died.
    auto dead = std::find_if(before.begin(), before.end(), [](const Seen& seen) { return !seen.soldier; });
    ASSERT_NE(dead, before.end()) << "the soldier itself left the match in the frame it died";
    FallenBody& body = *bodies.front();
    ASSERT_TRUE(dead->model) << "its model outlives the soldier, which the gate deactivated and destroyed";
    EXPECT_EQ(dead->model->Parent().Get(), &body.Transform()) << "the soldier's own model lies";
    EXPECT_FALSE(Drawn(body.Transform()).empty());
    EXPECT_FALSE(body.Transform().Parent()) << "it lies on its own, not with its effect";
    EXPECT_LT(glm::distance(body.Transform().Position(), dead->position), 1e-4f);
    // A quaternion and its negative are the same rotation, so only the size of the dot product
    // counts.
    EXPECT_GT(std::abs(glm::dot(body.Transform().Rotation(), dead->rotation)), 0.9999f)
        << "facing the way it ran";
    auto controller = body.Get<AnimationController>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->CurrentStateName(0), "Death");
    EXPECT_TRUE(EffectAt(dead->position)) << "beside its burst";

    // 40 of the clip's 90 frames, enough for the fall to be over.
    Frames(40);
    auto model = body.Transform().Find("Model");
    ASSERT_TRUE(model);
    // Lying flat on its back, the model's up axis points against the direction the soldier ran,
    // which gives -1; -0.9 allows about 25 degrees of tilt.
    EXPECT_LT(glm::dot(model->Up(), dead->rotation * glm::vec3(0, 0, 1)), -0.9f)
        << "fallen on its back, away from the gate and the burst in front of it";
    Frames(20);
    EXPECT_FALSE(EffectAt(dead->position)) << "the burst is over";
    EXPECT_TRUE(bodies.front()) << "while the body still lies";
    // The 40 and 20 frames already stepped since the body appeared. Counting goes on from there
    // and should end near 1.5 * 60 = 90; the limit of 200 stops a body that never leaves.
    int frames = 60;
    while (bodies.front() && frames < 200) {
        Frames();
        ++frames;
    }
    EXPECT_NEAR(frames, ClipSeconds * 60, 2) << "gone at the end of its clip";
}

// Whatever the soldier looked like, its body looks the same: no soldier falls as another.
TEST_F(FallenBodyTest, TheBodyShowsTheDeadSoldiersOwnMeshes) {
    Manager().StartLevel();
    for (const char* path :
         {"templates/ally.json", "templates/ally_with_treasure.json", "templates/enemy.json"}) {
        SCOPED_TRACE(path);
        auto soldier = Spawn(path, {4, 0, 12});
        ASSERT_TRUE(soldier);
        Frames();
        // Read while the soldier is alive, since BodyOf leaves nothing of it to look at.
        auto meshes = Drawn(soldier->Transform());
        Ref<FallenBody> body = BodyOf(*soldier);
        ASSERT_TRUE(body);
        EXPECT_EQ(Drawn(body->Transform()), meshes);
    }
}

TEST_F(FallenBodyTest, ATreasureCarriersBodyStillCarriesItsTreasure) {
    Manager().StartLevel();
    auto carrier = Spawn("templates/ally_with_treasure.json", {4, 0, 12});
    ASSERT_TRUE(carrier);
    Frames();
    Ref<FallenBody> body = BodyOf(*carrier);
    ASSERT_TRUE(body);
    auto drawn = Drawn(body->Transform());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "Treasure"), drawn.end());
}

TEST_F(FallenBodyTest, AMassKillLeavesNoMoreBodiesThanTheCapAndEveryBurst) {
    Manager().StartLevel();
    constexpr int Deaths = 20;
    std::vector<Ref<SceneObject>> allies;
    std::vector<Ref<Transform>> models;
    for (int i = 0; i < Deaths; ++i) {
        // From x = -20 to x = 18, two units apart, so that no two stand in the same place.
        allies.push_back(Spawn("templates/ally.json", {2.0f * i - 20, 0, 10}));
        models.push_back(allies.back()->Transform().Find("Model"));
    }
    Frames();
    // No frame passes between the kills, so all 20 deaths compete for the 12 places and 8 of them
    // leave no body.
    for (auto& ally : allies) Kill(*ally);
    Frames();
    EXPECT_EQ(Bodies().size(), static_cast<std::size_t>(MaxBodies));
    EXPECT_EQ(Count("AllyDeathByCombat"), Deaths);
    EXPECT_EQ(
        std::count_if(models.begin(), models.end(), [](const Ref<Transform>& model) { return bool(model); }),
        MaxBodies)
        << "a death over the cap takes its model with the soldier";
    // 120 frames outlast the 90 of a body's clip.
    ASSERT_TRUE(FramesUntil([] { return Bodies().empty(); }, 120));
    auto last = Spawn("templates/ally.json", {0, 0, 10});
    Frames();
    Kill(*last);
    // Checked without stepping a frame: the body is there as soon as the kill returns.
    EXPECT_EQ(Bodies().size(), 1u) << "room again once they have gone";
}

TEST_F(FallenBodyTest, ADeathEffectWithNoSoldierShowsItsBurstAlone) {
    Manager().StartLevel();
    // Cloned directly, with no death behind it, so there is no model for a body to take.
    Scenes::Clone(Services::Instance()->GameSettings()->EnemyDeathByGateEffectTemplate, {0, 0, 10},
                  glm::quat(1, 0, 0, 0));
    Frames();
    EXPECT_TRUE(Bodies().empty());
    EXPECT_EQ(Count("Burst"), 1);
}

}  // namespace
