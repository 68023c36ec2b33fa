/*
 * Loads a level's gate scene and supplies it with soldiers. SetupLevel stores the level, the
 * remaining counts and the spawn points, which the later steps share. During the Game state
 * OnFrame then sends soldiers, paced by an open or close tutorial if one is listed and otherwise
 * by a random interval. The change to FinalFight, heard through the subscription made in OnStart,
 * brings the boss. Every clone comes from CloneTemplate and gets its speed and combat values from
 * the level and the settings afterwards.
 */
#include "game/soldiers/SpawnManager.h"

#include <algorithm>

#include "game/gate/Gate.h"
#include "game/gate/TutorialManager.h"
#include "game/match/LevelDefinition.h"
#include "game/soldiers/Ally.h"
#include "game/soldiers/Enemy.h"
#include "game/soldiers/EnemyBoss.h"
#include "game/soldiers/Formation.h"
#include "game/soldiers/MatchAccess.h"
#include "game/soldiers/MeleeAttack.h"
#include "game/soldiers/SoldierMovement.h"
#include "kit/extensions/ArrayExtensions.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/Clock.h"
#include "platform/core/Scenes.h"
#include "platform/data/Fields.h"
#include "platform/log/Log.h"
#include "platform/math/Saturating.h"
#include "platform/random/GlobalRandom.h"

using Platform::GlobalRandom;
using Platform::Ref;
using Platform::Scenes;

namespace {

bool Contains(const std::vector<TutorialState>& tutorials, TutorialState state) {
    return std::find(tutorials.begin(), tutorials.end(), state) != tutorials.end();
}
}  // namespace

void SpawnManager::Reflect(Platform::Fields& fields) {
    fields.Add("_allyTemplate", _allyTemplate);
    fields.Add("_allyWithTreasureTemplate", _allyWithTreasureTemplate);
    fields.Add("_enemyTemplate", _enemyTemplate);
    fields.Add("_enemyBossTemplate", _enemyBossTemplate);
    fields.Add("_singleGateSceneBuindIndex", _singleGateSceneBuindIndex);
    fields.Add("_doubleGateSceneBuindIndex", _doubleGateSceneBuindIndex);
}

void SpawnManager::OnStart() {
    _gameStateObserver =
        MatchAccess::Manager().GameStateSubject().Subscribe([self = Self<SpawnManager>()](GameState state) {
            if (self) self->BindGameState(state);
        });
}

void SpawnManager::OnDestroy() {
    // Ends the subscription along with the component; there is no observer if OnStart never ran.
    if (_gameStateObserver) _gameStateObserver->Dispose();
    _gameStateObserver.reset();
}

// Uses the level's own counts, not the remaining ones, so the total does not fall as soldiers
// spawn. 30 allies and 50 enemies give 80, and a sum too large for the type stops at its limit
// instead of overflowing.
std::int32_t SpawnManager::OriginalTotalSoldiers() const {
    return _currentLevel ? Platform::Saturating::Add(_currentLevel->AlliesCount, _currentLevel->EnemiesCount)
                         : 0;
}

// The level must not be null. It is taken by value so that the coroutine keeps the definition
// alive across the frames it waits for the scene.
Platform::Routine SpawnManager::SetupLevel(std::shared_ptr<LevelDefinition> level) {
    _currentLevel = level;
    _remainingAlliesCount = level->AlliesCount;
    _remainingEnemiesCount = level->EnemiesCount;
    auto load =
        Scenes::LoadAdditive(level->DoubleGate ? _doubleGateSceneBuindIndex : _singleGateSceneBuindIndex);
    while (!load.IsDone()) co_await Platform::NextFrame{};
    // Gates and spawn points are searched for only after the load is done, since a search made
    // earlier would miss the objects of the new scene.
    SetupGates(*level);
    MatchAccess::Registry().OnLevelLoadCompleted();
    _spawnPoints = ZeltoGameKit::Extensions::ArrayExtensions::FlatMap(
        Scenes::FindObjectsWithTag("SpawnPoint"),
        [](const Ref<Platform::SceneObject>& point) { return point->TransformRef(); });
    if (auto formation = MatchAccess::Formation()) PlaceInitialAllies(*formation, level->InitialAllies);
    if (auto tutorialManager = MatchAccess::Registry().TutorialManager())
        tutorialManager->SetTutorials(level->TutorialList);
}

// Before anything watches the gates: they start the level as the chosen controller's defaults give.
void SpawnManager::SetupGates(const LevelDefinition& level) {
    // A level without a controller leaves the gates with the one they already have.
    if (!level.GateController) return;
    for (const auto& gate : Scenes::FindAll<Gate>()) {
        if (auto animator = gate->Get<Platform::AnimationController>())
            animator->SetController(level.GateController);
    }
}

void SpawnManager::PlaceInitialAllies(Formation& formation, int count) {
    std::vector<Ref<Ally>> initialAllies;
    for (int i = 0; i < count; ++i) {
        // This overload does not touch _remainingAlliesCount, so the initial allies come on top of
        // the level's AlliesCount. Passing false keeps them off the treasure template.
        auto ally = SpawnAlly(formation.Transform().Position(), formation.Transform().Rotation(), false);
        // A failed clone is left out, so the formation may get fewer than count but never an empty
        // reference.
        if (ally) initialAllies.push_back(ally);
    }
    formation.AddAllies(initialAllies);
}

// Without a level set up (play started by other means than the start routine) there is nothing to spawn.
void SpawnManager::OnFrame() {
    if (MatchAccess::Manager().GameState() != GameState::Game || !_currentLevel) return;
    static const std::vector<TutorialState> noTutorials;
    auto tutorialManager = MatchAccess::Registry().TutorialManager();
    // No tutorial manager counts as no tutorials, which leads to the timed spawning below.
    const auto& tutorials = tutorialManager ? tutorialManager->Tutorials() : noTutorials;
    // Tested before OPEN, so CLOSE wins when both are listed. A new enemy is sent only when the
    // game manager lists none.
    if (Contains(tutorials, TutorialState::CLOSE)) {
        if (MatchAccess::Manager().Enemies().empty()) SpawnEnemy();
        return;
    }
    if (Contains(tutorials, TutorialState::OPEN)) {
        // Only when no living ally is still on its way to the formation. Without one (the set-up reported
        // it) nobody can arrive, so none is sent.
        auto formation = Services::Find(&Services::Formation);
        // 5 allies with the game manager against 4 in the formation means one is still walking, so
        // no other is sent this frame.
        if (formation && MatchAccess::Manager().Allies().size() == formation->Allies().size()) SpawnAlly();
        return;
    }
    // The countdown runs only on this path, so it stands still outside the Game state and during
    // these tutorials. The new interval replaces the old value, so an overshoot such as -0.02 is
    // not carried over.
    if (_timeToNextSpawn <= 0) {
        SpawnSoldier();
        _timeToNextSpawn =
            GlobalRandom::Range(_currentLevel->SpawnIntervalMin, _currentLevel->SpawnIntervalMax);
    }
    _timeToNextSpawn -= Platform::Clock::FrameTime();
}

void SpawnManager::SpawnSoldier() {
    // Testing for at least 1 also covers counts below zero, which tutorial spawns can reach
    // because they do not check what is left.
    bool alliesLeft = _remainingAlliesCount >= 1;
    bool enemiesLeft = _remainingEnemiesCount >= 1;
    if (alliesLeft && enemiesLeft) {
        // An even draw while both kinds remain. Once one kind runs out the other follows without a
        // draw, and with both used up the call does nothing.
        if (GlobalRandom::Value() < 0.5f) {
            SpawnEnemy();
        } else {
            SpawnAlly();
        }
    } else if (alliesLeft) {
        SpawnAlly();
    } else if (enemiesLeft) {
        SpawnEnemy();
    }
}

void SpawnManager::SpawnAlly() {
    // Counted before the point is looked up, so an attempt that finds no point or yields no clone
    // still uses up one ally. SpawnEnemy counts the same way.
    --_remainingAlliesCount;
    auto point = GetRandomSoldierSpawnPoint();
    if (point) SpawnAlly(point->Position(), point->Rotation(), true);
}

void SpawnManager::SpawnEnemy() {
    --_remainingEnemiesCount;
    auto point = GetRandomSoldierSpawnPoint();
    if (point) SpawnEnemy(point->Position(), point->Rotation());
}

Ref<Ally> SpawnManager::SpawnAlly(glm::vec3 position, glm::quat rotation, bool canCarryTreasure) {
    const auto* source = &_allyTemplate;
    // Needs a current level. With a probability of 0.25 a draw of 0.1 picks the treasure template
    // and a draw of 0.25 does not; allies that may not carry treasure make no draw.
    if (canCarryTreasure && GlobalRandom::Value() < _currentLevel->AlliesWithTreasureProbability) {
        source = &_allyWithTreasureTemplate;
    }
    auto clone = CloneTemplate(*source, position, rotation);
    if (!clone) return {};
    SetupSoldier(*clone);
    SetupAlly(*clone);
    return clone->Get<Ally>();
}

Ref<Enemy> SpawnManager::SpawnEnemy(glm::vec3 position, glm::quat rotation) {
    auto clone = CloneTemplate(_enemyTemplate, position, rotation);
    if (!clone) return {};
    // Enemies get only their speed here, while allies also get melee values in SetupAlly.
    SetupSoldier(*clone);
    return clone->Get<Enemy>();
}

Ref<Platform::SceneObject> SpawnManager::CloneTemplate(const Platform::TemplateRef& source,
                                                       glm::vec3 position, glm::quat rotation) {
    if (!source) Platform::Log::Error("Missing template for current spawn!");
    return Scenes::Clone(source, position, rotation);
}

void SpawnManager::SetupSoldier(Platform::SceneObject& soldier) {
    if (auto movement = soldier.Get<SoldierMovement>()) {
        movement->SetSpeed(_currentLevel->SoldierSpeed);
    } else {
        // Only reported: the soldier stays in the scene with the speed its template gave it.
        Platform::Log::Error("Missing SoldierMovement component for current soldier!");
    }
}

void SpawnManager::SetupAlly(Platform::SceneObject& ally) {
    auto meleeAttack = ally.Get<MeleeAttack>();
    if (!meleeAttack) return Platform::Log::Error("Missing MeleeAttack component for current ally!");
    const auto& settings = MatchAccess::Settings();
    // Allies get their final-fight values as soon as they spawn, so the range is already there
    // when SoldierMovement works out its stopping distance for the chase.
    meleeAttack->Setup(settings.FinalFightSoldierMeleeAttackDamage,
                       settings.FinalFightSoldierMeleeAttackInterval, settings.FinalFightSoldierMeleeRange,
                       settings.FinalFightSoldierMeleeAttackAnimationSpeed,
                       settings.FinalFightSoldierSuicideAttack);
}

void SpawnManager::BindGameState(GameState state) {
    // The boss takes its hit points from the level, so without one it is not spawned.
    if (state == GameState::FinalFight && _currentLevel) SpawnEnemyBoss();
}

void SpawnManager::SpawnEnemyBoss() {
    auto point = GetEnemyBossSpawnPoint();
    if (!point) return;
    auto clone = CloneTemplate(_enemyBossTemplate, point->Position(), point->Rotation());
    if (clone) SetupEnemyBoss(*clone);
}

void SpawnManager::SetupEnemyBoss(Platform::SceneObject& enemyBoss) {
    auto boss = enemyBoss.Get<EnemyBoss>();
    if (!boss) return Platform::Log::Error("Missing EnemyBoss component for current enemy boss!");
    // The speed is shared by all levels through the settings, while the hit points belong to the
    // current level.
    boss->Setup(MatchAccess::Settings().EnemyBossSpeed, _currentLevel->EnemyBossHP);
}

Ref<Platform::Transform> SpawnManager::GetRandomSoldierSpawnPoint() const {
    if (_spawnPoints.empty()) {
        Platform::Log::Error("Missing SpawnPoint objects in the level scene!");
        return {};
    }
    // The size is passed as an exclusive upper end: with 4 points the valid indices are 0 to 3.
    // The empty list has to be turned away first, as it has no valid index.
    return _spawnPoints[GlobalRandom::Range(0, static_cast<int>(_spawnPoints.size()))];
}

// A left fold that halves toward each further point, so later points weigh more (the last one half).
// It moves the first spawn point's own object, whose rotation the boss also takes.
Ref<Platform::Transform> SpawnManager::GetEnemyBossSpawnPoint() {
    if (_spawnPoints.empty()) {
        Platform::Log::Error("Missing SpawnPoint objects in the level scene!");
        return {};
    }
    auto& first = *_spawnPoints.front();
    for (std::size_t i = 1; i < _spawnPoints.size(); ++i) {
        // Points at x = 0, 4 and 8 give (0 + 4) / 2 = 2, then (2 + 8) / 2 = 5, which is weights of
        // a quarter, a quarter and a half. A single point stays where it is.
        first.SetPosition((first.Position() + _spawnPoints[i]->Position()) / 2.0f);
    }
    return _spawnPoints.front();
}
