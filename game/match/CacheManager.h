#pragma once

#include <string_view>

#include "kit/core/ISubject.h"
#include "platform/prefs/PreferenceStore.h"

// The stored progress: coins, best score and the next level, kept in the preference store across runs.
// A static holder: its coin subject lives for the whole run and survives scene reloads.
class CacheManager {
public:
    CacheManager() = delete;

    static constexpr std::string_view CoinsKey = "COINS";
    static constexpr std::string_view BestScoreKey = "BEST_SCORE";
    static constexpr std::string_view LevelKey = "LEVEL";

    // Replays the last saved balance (nothing before the first save of the run).
    static ZeltoGameKit::Core::ISubject<int>& CoinSubject();

    static int GetCoins();
    // Stores the balance, then submits it (also when it is unchanged).
    static void SaveCoins(int coinsAmount);
    static int GetBestScore();
    // Stores `points` only when it beats the stored best.
    static void SaveBestScoreIfNeeded(int points);
    // The next level to play, 0 for a new player.
    static int GetLevel();
    static void SaveLevel(int level);
    // While one lives, the saves are held and then stored together, in one write: a level's coins and the
    // level reached are stored whole or not at all.
    using SaveTogether = Platform::PreferenceStore::Batch;
};
