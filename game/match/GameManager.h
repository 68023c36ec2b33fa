#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "game/match/GameScore.h"
#include "game/match/GameState.h"
#include "game/match/SoldierReward.h"
#include "kit/core/ISubject.h"
#include "kit/core/Subject.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class Ally;
class Enemy;
class EnemyBoss;
struct GameSettings;
struct LevelDefinition;

// Runs one match: the state machine, points, the combo of gate kills, the living soldiers and the boss.
// Soldiers report to it; it decides when the final fight starts and when the level ends. A match lasts
// as long as the scene: finishing or failing reloads scene 0.
class GameManager : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;
    void OnStart() override;

    // The last submitted state, Empty before the first.
    ::GameState GameState() const;
    // The last submitted points, (0, 0) before the first.
    ::GameScore Points() const;
    // Gate kills in a row; empty means no combo.
    std::optional<int> Combo() const;

    ZeltoGameKit::Core::ISubject<::GameState>& GameStateSubject() { return _gameStateSubject; }
    ZeltoGameKit::Core::ISubject<::GameScore>& PointsSubject() { return _pointsSubject; }
    ZeltoGameKit::Core::ISubject<std::optional<int>>& ComboSubject() { return _comboSubject; }

    const std::vector<Platform::Ref<Enemy>>& Enemies() const { return _enemies; }
    const std::vector<Platform::Ref<Ally>>& Allies() const { return _allies; }
    const Platform::Ref<::EnemyBoss>& EnemyBoss() const { return _enemyBoss; }
    // Where the soldier stands whose report is scoring points and coins right now, for the feedback that
    // shows where they were earned; empty outside such a report (the level's own reward).
    std::optional<glm::vec3> ScorePlace() const { return _scorePlace; }

    // Raised after every enemy killed by the gate, plain or bonus.
    Platform::Event<> OnEnemyDefeated;
    // Raised as each ally comes into play (at its start, before the frame that first draws it).
    Platform::Event<const Platform::Ref<Ally>&> OnAllyInPlay;
    // Raised after every ally that joins the formation.
    Platform::Event<> OnAllyEarned;
    // What presentation (haptics, camera, sound, screens) listens to instead of being called: the level
    // scene is set up (just before the menu); a soldier died, by the gate or in combat (before it is
    // scored); the level is won or lost (before the state changes).
    Platform::Event<> OnLevelReady;
    Platform::Event<> OnSoldierKilled;
    Platform::Event<> OnVictory;
    Platform::Event<> OnDefeat;

    // Buttons and scene data.
    void StartLevel();
    // Reloads scene 0 for the next level (stored as the level was won).
    void NextLevel();
    // Reloads scene 0 with the same stored level.
    void RetryLevel();
    void LoadingCompleted();
    void FinalFight();
    void LevelCompleted();
    void LevelFailed();

    // Soldier reports. The match sits below the soldiers' folder and sees none of their types: a soldier
    // hands itself over as a reference, or as its component (`ally` is the Ally component, `enemy` the
    // Enemy one).
    void OnAllySpawned(Platform::Ref<Ally> ally);
    void OnEnemySpawned(Platform::Ref<Enemy> enemy);
    void OnAllyJoinedFormation(Platform::Component& ally);
    // The one report of a death, scored from the table of SoldierReward; `soldier` is the Ally or Enemy
    // component of that kind. The five handlers below are its callers by name.
    void OnSoldierDied(Platform::Component& soldier, SoldierKind kind, DeathCause cause);
    void OnAllyKilledByGate(Platform::Component& ally);
    void OnAllyKilledInCombat(Platform::Component& ally);
    void OnEnemyKilledByGate(Platform::Component& enemy);
    void OnEnemyKilledByGateBonus(Platform::Component& enemy);
    void OnEnemyKilledInCombat(Platform::Component& enemy);
    void OnCastleAttacked();
    void OnEnemyBossSpawned(Platform::Ref<::EnemyBoss> enemyBoss);
    void OnEnemyBossKilledInCombat(::EnemyBoss& enemyBoss);

private:
    Platform::Routine LoadLevel();
    std::shared_ptr<LevelDefinition> ChooseLevel(int storedLevel) const;
    void SetGameState(::GameState state);
    void CheckFinalFight();
    void CheckDefeat();
    void AddPoints(int points, bool affectedByCombo);
    void AddCoins(int coins, bool affectedByCombo);
    int ComboMultiplier() const;
    void IncreaseCombo();
    void ResetCombo();
    // Adds a reward (fields of the settings, either may be empty) at the soldier's place.
    void Score(const Platform::Component& soldier, std::int32_t GameSettings::*points,
               std::int32_t GameSettings::*coins);
    // Takes a dead soldier off the lists of the living (and an ally out of the formation).
    void Forget(Platform::Component& soldier, SoldierKind kind);
    // Runs `score` with ScorePlace() at the soldier's position.
    void ScoreAt(const Platform::Component& soldier, const std::function<void()>& score);

    ZeltoGameKit::Core::Subject<::GameState> _gameStateSubject{1};
    ZeltoGameKit::Core::Subject<::GameScore> _pointsSubject{1};
    ZeltoGameKit::Core::Subject<std::optional<int>> _comboSubject{1};
    std::shared_ptr<LevelDefinition> _debugLevel;
    std::vector<std::shared_ptr<LevelDefinition>> _levels;
    Platform::Event<> _onKilledByGate;
    Platform::Event<> _onKilledByGateBonus;
    std::shared_ptr<LevelDefinition> _currentLevel;
    std::vector<Platform::Ref<Enemy>> _enemies;
    std::vector<Platform::Ref<Ally>> _allies;
    Platform::Ref<::EnemyBoss> _enemyBoss;
    std::optional<glm::vec3> _scorePlace;
};
