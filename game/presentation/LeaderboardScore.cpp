/*
 * Mirrors the stored best score into the leaderboard's points, at start and again on each
 * LevelCompleted state. The subscription is kept so that OnDestroy can dispose of it.
 */
#include "game/presentation/LeaderboardScore.h"

#include "game/match/CacheManager.h"
#include "game/match/GameManager.h"
#include "game/match/Services.h"
#include "kit/ui/leaderboards/Leaderboard.h"
#include "platform/prefs/PreferenceStore.h"

using Platform::PreferenceStore;
using ZeltoGameKitUI::Leaderboards::Leaderboard;

void LeaderboardScore::OnStart() {
    Feed();
    auto manager = Services::Require(&Services::GameManager, "GameManager");
    if (!manager) return;
    _gameStateObserver = manager->GameStateSubject().Subscribe([](GameState state) {
        if (state == GameState::LevelCompleted) Feed();
    });
}

void LeaderboardScore::OnDestroy() {
    if (_gameStateObserver) _gameStateObserver->Dispose();
    _gameStateObserver.reset();
}

void LeaderboardScore::Feed() {
    if (!PreferenceStore::HasKey(CacheManager::BestScoreKey)) return;
    int best = CacheManager::GetBestScore();
    // The fallback best + 1 differs from best, so absent points are written too: with best 5 it
    // reads 6 and stores 5.
    if (PreferenceStore::GetInt(Leaderboard::POINTS, best + 1) != best)
        PreferenceStore::SetInt(Leaderboard::POINTS, best);
}
