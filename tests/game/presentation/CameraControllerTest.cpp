/*
 * Plays a match to its end to see the victory effect, and shakes the camera to measure its offset.
 * The fixture's effect template does nothing but tag its object, so shown effects are found by
 * that tag. The spawn point is built and wired to the controller along with the main scene, so
 * withSpawnPoint has to be set before that scene is loaded.
 */
#include <gtest/gtest.h>

#include "game/presentation/CameraController.h"
#include "tests/game/match/MatchWorld.h"

namespace {

// The victory effect through the match: completing the level shows it at the spawn point.
class CameraControllerTest : public Testing::MatchWorld {
protected:
    CameraControllerTest() {
        data.templates["templates/victory"] = std::make_shared<Testing::CodeTemplate>(
            "templates/victory",
            [](Testing::SceneBuilder&, Platform::SceneObject& effect) { effect.SetTag("Victory"); });
        settings->VictoryEffectTemplate = data.templates["templates/victory"];
    }
    void AddToMainScene(Testing::SceneBuilder& scene) override {
        if (!withSpawnPoint) return;
        auto& point = scene.Object("VictorySpawnPoint", &scene.Object("Camera"));
        // Away from the origin and turned, so that an effect left at a default place or rotation
        // fails the test.
        point.Transform().SetPositionAndRotation({1, 5, 8}, glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
        data.objects["point"] = point.shared_from_this();
        for (auto* object : scene.Built()) {
            if (auto controller = object->Get<CameraController>())
                data.Set(*controller, "_victoryEffectSpawnPoint", {{"ref", "point"}});
        }
        data.objects.clear();
    }
    std::vector<Platform::Ref<Platform::SceneObject>> Effects() {
        return Platform::Scenes::FindObjectsWithTag("Victory");
    }

    bool withSpawnPoint = true;
};

TEST_F(CameraControllerTest, CompletingTheLevelShowsTheEffectAtTheSpawnPointAsARootObject) {
    StartGame();
    EXPECT_TRUE(Effects().empty());
    Manager().LevelCompleted();
    auto effects = Effects();
    ASSERT_EQ(effects.size(), 1u);
    auto& effect = effects[0]->Transform();
    EXPECT_EQ(effect.Position(), glm::vec3(1, 5, 8));
    // The dot product of two equal unit quaternions is 1.
    EXPECT_NEAR(glm::dot(effect.Rotation(), glm::angleAxis(0.5f, glm::vec3(0, 1, 0))), 1, 1e-6f);
    EXPECT_FALSE(effect.Parent());
}

TEST_F(CameraControllerTest, NoSpawnPointOrNoTemplateShowsNothing) {
    withSpawnPoint = false;
    StartGame();
    Manager().LevelCompleted();
    EXPECT_TRUE(Effects().empty());

    settings->VictoryEffectTemplate = nullptr;
    withSpawnPoint = true;
    // The spawn point is wired only while the scene is built, so the scene is loaded again; now
    // the template alone is missing.
    world.LoadNow(0);
    Frames();
    Registry().CameraController()->ShowVictoryEffect();
    EXPECT_TRUE(Effects().empty());
}

// A gate kill shakes the camera as its data says: with no sideways frequency the wobble only lifts it, by
// the upward share of the fading amplitude.
TEST_F(CameraControllerTest, AGateKillShakesTheCameraAsItsDataSays) {
    StartGame();
    auto& controller = *Registry().CameraController();
    data.Set(controller, "_shakeAmplitude", 2);
    data.Set(controller, "_shakeSeconds", 1);
    data.Set(controller, "_shakeFrequencies", {0, 0});
    data.Set(controller, "_shakeVerticalShare", 0.5);
    glm::vec3 rest = controller.Transform().LocalPosition();
    controller.Shake();
    Frames(30);
    glm::vec3 offset = controller.Transform().LocalPosition() - rest;
    EXPECT_EQ(offset.x, 0);
    // The amplitude of 2, times the half of the fade that is left, times the upward share of 0.5,
    // gives 0.5.
    EXPECT_NEAR(offset.y, 0.5f, 0.05f) << "half the amplitude of 2, halfway through its fade";
    // With the 30 frames before, 61 in all: one more than the second the shake lasts.
    Frames(31);
    EXPECT_EQ(controller.Transform().LocalPosition(), rest) << "back at rest once the shake is over";
}

}  // namespace
