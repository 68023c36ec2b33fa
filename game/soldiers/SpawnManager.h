#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "game/match/GameState.h"
#include "game/match/LevelSpawner.h"
#include "kit/core/Observer.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

struct LevelDefinition;
class Ally;
class Enemy;
class EnemyBoss;
class Formation;

// Prepares the chosen level (its gate scene, spawn points, first allies, tutorial steps) and feeds it
// with soldiers during play; spawns the boss when the final fight starts.
class SpawnManager : public Platform::Component, public LevelSpawner {
public:
    void Reflect(Platform::Fields& fields) override;
    // Subscribes to the match state (the boss comes with the final fight).
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    // The level set-up, run once per scene by the game manager, which waits for it to finish.
    Platform::Routine SetupLevel(std::shared_ptr<LevelDefinition> level) override;

    // No ally and no enemy left to spawn.
    bool AllSoldierSpawned() const override {
        return _remainingAlliesCount <= 0 && _remainingEnemiesCount <= 0;
    }
    std::int32_t TotalRemainingSoldiers() const { return _remainingAlliesCount + _remainingEnemiesCount; }
    // AlliesCount + EnemiesCount of the level; 0 before the set-up.
    std::int32_t OriginalTotalSoldiers() const;
    const Platform::TemplateRef& AllyTemplate() const { return _allyTemplate; }

private:
    // Gives the loaded level's gates the level's own controller, when it names one.
    void SetupGates(const LevelDefinition& level);
    // The level's first allies, cloned on the formation's own transform and placed on their grid places.
    void PlaceInitialAllies(Formation& formation, int count);
    void SpawnSoldier();
    void SpawnAlly();
    void SpawnEnemy();
    Platform::Ref<Ally> SpawnAlly(glm::vec3 position, glm::quat rotation, bool canCarryTreasure);
    Platform::Ref<Enemy> SpawnEnemy(glm::vec3 position, glm::quat rotation);
    // Logs a missing template (the clone is then empty).
    Platform::Ref<Platform::SceneObject> CloneTemplate(const Platform::TemplateRef& source,
                                                       glm::vec3 position, glm::quat rotation);
    void SetupSoldier(Platform::SceneObject& soldier);
    void SetupAlly(Platform::SceneObject& ally);
    void SpawnEnemyBoss();
    void SetupEnemyBoss(Platform::SceneObject& enemyBoss);
    Platform::Ref<Platform::Transform> GetRandomSoldierSpawnPoint() const;
    Platform::Ref<Platform::Transform> GetEnemyBossSpawnPoint();
    void BindGameState(GameState state);

    Platform::TemplateRef _allyTemplate;
    Platform::TemplateRef _allyWithTreasureTemplate;
    Platform::TemplateRef _enemyTemplate;
    Platform::TemplateRef _enemyBossTemplate;
    std::int32_t _singleGateSceneBuindIndex = 1;
    std::int32_t _doubleGateSceneBuindIndex = 2;
    std::vector<Platform::Ref<Platform::Transform>> _spawnPoints;
    std::shared_ptr<LevelDefinition> _currentLevel;
    float _timeToNextSpawn = 0;
    std::int32_t _remainingAlliesCount = 0;
    std::int32_t _remainingEnemiesCount = 0;
    std::shared_ptr<ZeltoGameKit::Core::Observer<GameState>> _gameStateObserver;
};
