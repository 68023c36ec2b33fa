#include "game/match/GameManager.h"

#include <algorithm>
#include <utility>

#include "game/analytics/AnalyticsEvent.h"
#include "game/match/AllyFormation.h"
#include "game/match/CacheManager.h"
#include "game/match/GameSettings.h"
#include "game/match/LevelDefinition.h"
#include "game/match/LevelSpawner.h"
#include "game/match/Services.h"
#include "game/match/TreasureCarrier.h"
#include "platform/core/Scenes.h"
#include "platform/data/Fields.h"
#include "platform/log/Log.h"
#include "platform/math/Saturating.h"
#include "platform/random/GlobalRandom.h"

using Platform::Log;
using Platform::Ref;

namespace {

constexpr int MainSceneBuildIndex = 0;

const GameSettings& Settings() {
    return Services::SettingsOrDefaults();
}

// The entry that refers to `soldier`, told apart by the object they share (the soldier's own type is
// not seen here); end() when none does.
template <class T>
auto FindSoldier(const std::vector<Ref<T>>& list, const Platform::Component& soldier) {
    auto self = soldier.weak_from_this();
    return std::find_if(list.begin(), list.end(), [&self](const Ref<T>& entry) {
        return !entry.Weak().owner_before(self) && !self.owner_before(entry.Weak());
    });
}

template <class T>
void EraseFirst(std::vector<Ref<T>>& list, const Platform::Component& soldier) {
    auto found = FindSoldier(list, soldier);
    if (found != list.end()) list.erase(found);
}

Ref<AllyFormation> RequireFormation() {
    return Services::Require(&Services::AllyFormation, "Formation");
}

}  // namespace

void GameManager::Reflect(Platform::Fields& fields) {
    fields.Add("_debugLevel", _debugLevel);
    fields.Add("_levels", _levels);
    fields.Add("_onKilledByGate", _onKilledByGate);
    fields.Add("_onKilledByGateBonus", _onKilledByGateBonus);
    fields.Add("OnEnemyDefeated", OnEnemyDefeated);
    fields.Add("OnAllyEarned", OnAllyEarned);
    fields.Operation("StartLevel", [this] { StartLevel(); });
    fields.Operation("NextLevel", [this] { NextLevel(); });
    fields.Operation("RetryLevel", [this] { RetryLevel(); });
    fields.Operation("FinalFight", [this] { FinalFight(); });
}

void GameManager::OnStart() {
    StartRoutine(LoadLevel());
}

::GameState GameManager::GameState() const {
    return _gameStateSubject.Value().Reduce(::GameState::Empty);
}

::GameScore GameManager::Points() const {
    return _pointsSubject.Value().Reduce(::GameScore(0, 0));
}

std::optional<int> GameManager::Combo() const {
    return _comboSubject.Value().Reduce(std::optional<int>());
}

Platform::Routine GameManager::LoadLevel() {
    int storedLevel = CacheManager::GetLevel();
    SetGameState(::GameState::Loading);
    AnalyticsEvent::LevelStarted::Build(storedLevel).Log();
    _currentLevel = ChooseLevel(storedLevel);
    if (!_currentLevel) {
        Log::Error("GameManager - No level to play");
        co_return;
    }
    auto spawnManager = Services::Require(&Services::LevelSpawner, "SpawnManager");
    if (!spawnManager) co_return;
    co_await spawnManager->SetupLevel(_currentLevel);
    OnLevelReady.Invoke();
    LoadingCompleted();
}

// The stored level indexes the campaign. Past its end a random level is drawn anew at every scene
// start, never index 0 (the first level teaches the gate); a one-level campaign replays that level.
std::shared_ptr<LevelDefinition> GameManager::ChooseLevel(int storedLevel) const {
    if (Platform::Build::IsDevelopment() && _debugLevel) {
        Log::Info("Debug Level In Use");
        return _debugLevel;
    }
    int count = static_cast<int>(_levels.size());
    if (count == 0) return nullptr;
    int index = std::max(storedLevel, 0);
    // The index must stay below count, so this relies on Range leaving out its upper bound: with 5
    // levels, a stored 7 draws from 1 to 4.
    if (index >= count) index = count > 1 ? Platform::GlobalRandom::Range(1, count) : 0;
    return _levels[index];
}

void GameManager::SetGameState(::GameState state) {
    // Repeating the current state is dropped, so subscribers hear of changes only. Which
    // transitions make sense is left to the callers.
    if (_gameStateSubject.Value() == state) return;
    Log::Info(std::string("GameManager - New Game State: ") + std::string(Platform::NameOf(state)));
    _gameStateSubject.Submit(state);
}

void GameManager::StartLevel() {
    SetGameState(::GameState::Game);
}

// The level reached was stored when the level was won.
void GameManager::NextLevel() {
    Platform::Scenes::Load(MainSceneBuildIndex);
}

void GameManager::RetryLevel() {
    Platform::Scenes::Load(MainSceneBuildIndex);
}

void GameManager::LoadingCompleted() {
    SetGameState(::GameState::Menu);
}

void GameManager::FinalFight() {
    SetGameState(::GameState::FinalFight);
}

void GameManager::LevelCompleted() {
    int level = CacheManager::GetLevel();
    AnalyticsEvent::LevelCompleted::Build(level).Log();
    {
        // The win is stored as the level ends, its coins and the next level in one write: a player who
        // closes the game on the win panel neither replays the level nor earns its coins twice.
        CacheManager::SaveTogether together;
        AddCoins(Settings().CoinsPerLevel, false);
        CacheManager::SaveBestScoreIfNeeded(Points().CurrentPoints);
        CacheManager::SaveLevel(Platform::Saturating::Add(level, 1));
    }
    OnVictory.Invoke();
    SetGameState(::GameState::LevelCompleted);
}

void GameManager::LevelFailed() {
    AnalyticsEvent::LevelFailed::Build(CacheManager::GetLevel()).Log();
    OnDefeat.Invoke();
    SetGameState(::GameState::LevelFailed);
}

void GameManager::OnAllySpawned(Ref<Ally> ally) {
    _allies.push_back(std::move(ally));
    OnAllyInPlay.Invoke(_allies.back());
}

void GameManager::OnEnemySpawned(Ref<Enemy> enemy) {
    _enemies.push_back(std::move(enemy));
}

void GameManager::OnAllyJoinedFormation(Platform::Component& ally) {
    auto carrier = ally.Get<TreasureCarrier>();
    if (carrier && carrier->HasTreasure()) {
        ScoreAt(ally, [this] {
            AddCoins(Settings().CoinsPerAllyWithTreasure, true);
            AddPoints(Settings().PointsPerAllyWithTreasure, true);
        });
    }
    CheckFinalFight();
    OnAllyEarned.Invoke();
}

void GameManager::OnAllyKilledByGate(Platform::Component& ally) {
    OnSoldierDied(ally, SoldierKind::Ally, DeathCause::Gate);
}

void GameManager::OnAllyKilledInCombat(Platform::Component& ally) {
    OnSoldierDied(ally, SoldierKind::Ally, DeathCause::Combat);
}

void GameManager::OnEnemyKilledByGate(Platform::Component& enemy) {
    OnSoldierDied(enemy, SoldierKind::Enemy, DeathCause::Gate);
}

void GameManager::OnEnemyKilledByGateBonus(Platform::Component& enemy) {
    OnSoldierDied(enemy, SoldierKind::Enemy, DeathCause::GateBonus);
}

void GameManager::OnEnemyKilledInCombat(Platform::Component& enemy) {
    OnSoldierDied(enemy, SoldierKind::Enemy, DeathCause::Combat);
}

// The bonus is scored first, as its own points change, then the soldier is forgotten and the plain
// reward added on top of it. A lost ally may lose the final fight and always breaks the combo; a gate
// kill raises it, after its own event.
void GameManager::OnSoldierDied(Platform::Component& soldier, SoldierKind kind, DeathCause cause) {
    const SoldierReward& reward = SoldierReward::Of(kind, cause);
    Score(soldier, reward.bonusPoints, reward.bonusCoins);
    Forget(soldier, kind);
    OnSoldierKilled.Invoke();
    Score(soldier, reward.points, reward.coins);
    CheckFinalFight();
    if (kind == SoldierKind::Ally) CheckDefeat();
    switch (reward.combo) {
        case SoldierReward::Combo::Keep:
            return;
        case SoldierReward::Combo::Reset:
            ResetCombo();
            return;
        case SoldierReward::Combo::Raise:
            (cause == DeathCause::GateBonus ? _onKilledByGateBonus : _onKilledByGate).Invoke();
            IncreaseCombo();
            OnEnemyDefeated.Invoke();
            return;
    }
}

void GameManager::OnCastleAttacked() {
    LevelFailed();
}

// A final fight that no ally is left to fight is lost as soon as the boss shows up.
void GameManager::OnEnemyBossSpawned(Ref<::EnemyBoss> enemyBoss) {
    _enemyBoss = std::move(enemyBoss);
    if (auto formation = RequireFormation(); formation && _enemyBoss) formation->FinalFight(*_enemyBoss);
    CheckDefeat();
}

void GameManager::OnEnemyBossKilledInCombat(::EnemyBoss&) {
    // Cleared before the win is reported, so that an ally dying afterwards cannot turn it into a
    // defeat through CheckDefeat.
    _enemyBoss.Reset();
    LevelCompleted();
}

void GameManager::Score(const Platform::Component& soldier, std::int32_t GameSettings::*points,
                        std::int32_t GameSettings::*coins) {
    ScoreAt(soldier, [this, points, coins] {
        AddPoints(SoldierReward::Read(Settings(), points), true);
        AddCoins(SoldierReward::Read(Settings(), coins), true);
    });
}

void GameManager::Forget(Platform::Component& soldier, SoldierKind kind) {
    switch (kind) {
        case SoldierKind::Ally: {
            EraseFirst(_allies, soldier);
            auto formation = RequireFormation();
            if (!formation) return;
            auto held = FindSoldier(formation->Allies(), soldier);
            if (held != formation->Allies().end()) formation->RemoveAlly(**held);
            return;
        }
        case SoldierKind::Enemy:
            EraseFirst(_enemies, soldier);
            return;
    }
}

void GameManager::ScoreAt(const Platform::Component& soldier, const std::function<void()>& score) {
    // The previous place is put back rather than cleared, so a report nested inside another does
    // not lose the outer one's position. The callback has to score before it returns, as the place
    // is valid only until then.
    auto outer = std::exchange(_scorePlace, soldier.Transform().Position());
    score();
    _scorePlace = outer;
}

// Checked on every soldier event, never periodically: no enemy alive, nothing left to spawn, and every
// living ally standing in the formation.
void GameManager::CheckFinalFight() {
    if (GameState() != ::GameState::Game || !_enemies.empty()) return;
    auto spawnManager = Services::Require(&Services::LevelSpawner, "SpawnManager");
    if (!spawnManager || !spawnManager->AllSoldierSpawned()) return;
    auto formation = RequireFormation();
    if (!formation) return;
    const auto& inFormation = formation->Allies();
    bool allJoined = std::all_of(_allies.begin(), _allies.end(), [&inFormation](const Ref<Ally>& ally) {
        return std::find(inFormation.begin(), inFormation.end(), ally) != inFormation.end();
    });
    if (allJoined) SetGameState(::GameState::FinalFight);
}

void GameManager::CheckDefeat() {
    // Losing all allies before the boss appears is not yet a defeat.
    if (_enemyBoss && _allies.empty()) LevelFailed();
}

// With 20 points, a reward of 5 and a combo of 3, this submits (20, 35). A reward of 0 submits
// nothing, so displays are not triggered for no change.
void GameManager::AddPoints(int points, bool affectedByCombo) {
    if (points == 0) return;
    int multiplier = affectedByCombo ? ComboMultiplier() : 1;
    int current = Points().CurrentPoints;
    using Platform::Saturating;
    int raised = Saturating::Add(current, Saturating::Multiply(points, multiplier));
    _pointsSubject.Submit(::GameScore(current, raised));
}

void GameManager::AddCoins(int coins, bool affectedByCombo) {
    if (coins == 0) return;
    int multiplier = affectedByCombo ? ComboMultiplier() : 1;
    using Platform::Saturating;
    CacheManager::SaveCoins(
        Saturating::Add(CacheManager::GetCoins(), Saturating::Multiply(coins, multiplier)));
}

// Read before a kill raises the combo, so the first two kills in a row both score x1. The cap keeps a long
// run of kills from outweighing the level's own reward.
int GameManager::ComboMultiplier() const {
    // A combo of 5 gives 3 under a cap of 3, and 5 under a cap of 0.
    int multiplier = Combo().value_or(1);
    int cap = Settings().ComboMultiplierCap;
    return cap > 0 ? std::min(multiplier, cap) : multiplier;
}

void GameManager::IncreaseCombo() {
    if (GameState() != ::GameState::Game) return;
    // The first kill takes an empty combo to 1.
    _comboSubject.Submit(Combo().value_or(0) + 1);
}

void GameManager::ResetCombo() {
    if (GameState() != ::GameState::Game) return;
    _comboSubject.Submit(std::nullopt);
}
