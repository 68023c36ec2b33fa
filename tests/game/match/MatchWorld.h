#pragma once

#include <glm/gtc/constants.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/gate/Gate.h"
#include "game/gate/TutorialManager.h"
#include "game/match/GameManager.h"
#include "game/match/GameSettings.h"
#include "game/match/LevelDefinition.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/HapticFeedback.h"
#include "game/registry/ServiceRegistry.h"
#include "game/soldiers/Ally.h"
#include "game/soldiers/Enemy.h"
#include "game/soldiers/EnemyBoss.h"
#include "game/soldiers/Formation.h"
#include "game/soldiers/SpawnManager.h"
#include "kit/services/FirebaseKit.h"
#include "platform/analytics_sdk/AnalyticsOutbox.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/random/GlobalRandom.h"
#include "tests/game/match/GateController.h"
#include "tests/game/match/MatchFixture.h"
#include "tests/support/TempDir.h"

namespace Testing {

// A match world built in code: scene 0 holds the managers and the registry, scenes 1 and 2 a level with
// one gate, a spawn point and the boss destination. The preference store is a fresh one in memory; the
// analytics back end keeps its events in a temporary folder.
class MatchWorld : public WorldTest {
protected:
    MatchWorld() {
        Platform::PreferenceStore::Close();
        Platform::AnalyticsSdk::Reset();
        Platform::AnalyticsSdk::SetDataFolder(analyticsFolder.Path());
        world.CreateObject("Analytics").Add<ZeltoGameKit::Firebase::FirebaseKit>();
        Platform::GlobalRandom::Seed(11);
        Platform::Build::SetDevelopment(false);
        levels = {QuietLevel()};
        world.SetSceneLoader(loader);
        loader->scenes[0] = [this](SceneBuilder& scene) { BuildMainScene(scene); };
        loader->scenes[1] = loader->scenes[2] = [this](SceneBuilder& scene) { BuildLevelScene(scene); };
        data.templates["templates/boss"] = std::make_shared<CodeTemplate>(
            "templates/boss", [](SceneBuilder&, Platform::SceneObject& boss) { boss.Add<EnemyBoss>(); });
    }

    // A level that spawns nothing by itself, so that tests place every soldier.
    static std::shared_ptr<LevelDefinition> QuietLevel(int enemiesCount = 0) {
        auto level = std::make_shared<LevelDefinition>();
        level->AlliesCount = 0;
        level->EnemiesCount = enemiesCount;
        level->InitialAllies = 0;
        return level;
    }

    virtual void AddToMainScene(SceneBuilder&) {}
    virtual void AddToLevelScene(SceneBuilder&) {}

    void BuildMainScene(SceneBuilder& scene) {
        auto& managers = scene.Object("Managers");
        auto& gameManager = managers.Add<GameManager>();
        nlohmann::json levelList = nlohmann::json::array();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            std::string path = "levels/" + std::to_string(i);
            data.assets[path] = levels[i];
            levelList.push_back({{"asset", path}});
        }
        data.Set(gameManager, "_levels", levelList);
        if (debugLevel) {
            data.assets["levels/debug"] = debugLevel;
            data.Set(gameManager, "_debugLevel", {{"asset", "levels/debug"}});
        }
        auto& spawnManager = managers.Add<SpawnManager>();
        data.Set(spawnManager, "_enemyBossTemplate", {{"template", "templates/boss"}});
        if (!allyTemplate.empty()) data.Set(spawnManager, "_allyTemplate", {{"template", allyTemplate}});
        managers.Add<TutorialManager>();
        managers.Add<CameraController>();
        managers.Add<HapticFeedback>();
        scene.Object("Formation").Add<Formation>();
        AddToMainScene(scene);
        scene.Object("Services").Add<ServiceRegistry>().SetGameSettings(settings);
    }

    void BuildLevelScene(SceneBuilder& scene) {
        AddGate(scene, "Gate", {0, 0, 0});
        auto& spawnPoint = scene.Object("SpawnPoint");
        spawnPoint.SetTag("SpawnPoint");
        // Facing the gate, which soldiers run toward along their forward axis.
        spawnPoint.Transform().SetPositionAndRotation({0, 0, 60},
                                                      glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
        auto& destination = scene.Object("BossDestination");
        destination.SetTag("EnemyBossDestination");
        destination.Transform().SetPosition({0, 0, 20});
        AddToLevelScene(scene);
    }

    // Loads scene 0 and runs the start routine until the menu shows.
    void LoadToMenu() {
        world.LoadNow(0);
        ASSERT_TRUE(FramesUntil([this] { return Manager().GameState() == GameState::Menu; }, 100));
    }
    void StartGame() {
        LoadToMenu();
        Manager().StartLevel();
    }

    // The names of the analytics events sent so far, oldest first.
    std::vector<std::string> AnalyticsEvents() {
        Platform::AnalyticsSdk::Flush();
        std::string error;
        auto outbox = Platform::AnalyticsOutbox::OpenForReading(analyticsFolder.Path(), error);
        std::vector<std::string> names;
        if (!outbox) return names;
        for (auto& event : outbox->ReadAll()) names.push_back(event.name);
        return names;
    }

    Services& Registry() { return *Services::Instance(); }
    GameManager& Manager() { return *Registry().GameManager(); }
    Formation& TheFormation() { return *Registry().Formation(); }

    // A soldier that has announced itself (its start has run); one frame passes.
    Ally& NewAlly(bool withTreasure = false) {
        auto& object = Create("Ally");
        auto& ally = object.Add<Ally>();
        if (withTreasure) {
            auto& treasure = Create("Treasure");
            treasure.Transform().SetParent(object.Transform().Self(), false);
            data.objects["treasure"] = treasure.shared_from_this();
            data.Set(ally, "_treasure", {{"ref", "treasure"}});
        }
        Frames();
        return ally;
    }
    Enemy& NewEnemy() {
        auto& enemy = Create("Enemy").Add<Enemy>();
        Frames();
        return enemy;
    }

    TempDir analyticsFolder;
    std::shared_ptr<GameSettings> settings = std::make_shared<GameSettings>();
    std::vector<std::shared_ptr<LevelDefinition>> levels;
    std::shared_ptr<LevelDefinition> debugLevel;
    std::string allyTemplate;  // a path in data.templates; none by default
    std::shared_ptr<CodeSceneLoader> loader = std::make_shared<CodeSceneLoader>();
    TestData data;
};

}  // namespace Testing
