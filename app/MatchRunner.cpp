/*
 * Keeps one record per game manager and refreshes the newest after each frame until it has a
 * result. AfterFrame is what finds the manager that BeforeFrame presses start for, so no press can
 * come before a first AfterFrame.
 */
#include "app/MatchRunner.h"

#include "app/ButtonPress.h"
#include "app/ScreenFinger.h"
#include "game/match/CacheManager.h"
#include "game/match/GameManager.h"
#include "game/match/Services.h"
#include "platform/core/Clock.h"

using Platform::Clock;

MatchRunner::MatchRunner(ScreenFinger* startPresser) : _startPresser(startPresser) {
    _coinObserver = CacheManager::CoinSubject().Subscribe([this](int coins) { _coins = coins; });
}

MatchRunner::~MatchRunner() {
    // The callback writes through `this`, so the subscription must end with this object.
    _coinObserver->Dispose();
}

void MatchRunner::BeforeFrame() {
    if (!_startPresser || _startPressed || !_gameManager || _gameManager->GameState() != GameState::Menu)
        return;
    // Stays false when the press did not go through, so the next frame tries again.
    _startPressed = _startPresser->PressButton(ButtonPress::StartLevel);
}

void MatchRunner::AfterFrame() {
    auto gameManager = Services::Find(&Services::GameManager);
    if (!gameManager) return;
    if (gameManager != _gameManager) {
        // A new scene 0: its match starts from the level and coins stored now.
        _gameManager = gameManager;
        _matches.push_back({.Level = CacheManager::GetLevel()});
        _coins = _coinsAtStart = CacheManager::GetCoins();
        _startTime = Clock::UnscaledTime() - Clock::UnscaledFrameTime();
        _startPressed = false;
    }
    MatchRecord& match = _matches.back();
    // Coins or allies that change after the result no longer alter the record.
    if (match.HasResult()) return;
    match.State = gameManager->GameState();
    match.Points = gameManager->Points().CurrentPoints;
    // With 120 coins at the start and 150 announced since, the match earned 30.
    match.Coins = _coins - _coinsAtStart;
    match.Seconds = Clock::UnscaledTime() - _startTime;
    match.Allies = static_cast<int>(gameManager->Allies().size());
}
