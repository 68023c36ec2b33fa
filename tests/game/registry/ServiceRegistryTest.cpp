#include <gtest/gtest.h>

#include "game/gate/TutorialManager.h"
#include "game/match/GameManager.h"
#include "game/presentation/CameraController.h"
#include "game/registry/ServiceRegistry.h"
#include "game/soldiers/Formation.h"
#include "game/soldiers/SpawnManager.h"
#include "tests/game/match/MatchFixture.h"

namespace {

using ServiceRegistryTest = Testing::WorldTest;

// The registry is created first here, yet finds the managers made live with it: the lookups run when the
// whole scene is in, before any start.
TEST_F(ServiceRegistryTest, RegistryFindsTheManagersOfItsSceneAndLeavesAbsentOnesEmpty) {
    Testing::SceneBuilder scene(world.AddScene("main", 0));
    scene.Object("Services").Add<ServiceRegistry>();
    auto& managers = scene.Object("Managers");
    auto& gameManager = managers.Add<GameManager>();
    auto& spawnManager = managers.Add<SpawnManager>();
    auto& tutorialManager = managers.Add<TutorialManager>();
    auto& cameraController = managers.Add<CameraController>();
    auto& formation = scene.Object("Formation").Add<Formation>();
    world.MakeLive(scene.Built());

    auto& registry = *Services::Instance();
    EXPECT_EQ(registry.GameManager().Get(), &gameManager);
    EXPECT_EQ(registry.SpawnManager().Get(), &spawnManager);
    EXPECT_EQ(registry.TutorialManager().Get(), &tutorialManager);
    EXPECT_EQ(registry.CameraController().Get(), &cameraController);
    EXPECT_EQ(registry.Formation().Get(), &formation);
    // The same two as the match sees them.
    EXPECT_EQ(registry.LevelSpawner().Get(), &spawnManager);
    EXPECT_EQ(registry.AllyFormation().Get(), &formation);
    EXPECT_FALSE(registry.InputManager());
    EXPECT_FALSE(registry.Gate());
    EXPECT_FALSE(registry.GameSettings());
}

}  // namespace
