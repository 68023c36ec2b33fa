/*
 * Reads and writes the player's progress through the preference store, where a missing entry reads
 * as 0, and announces each coin save to subscribers.
 */
#include "game/match/CacheManager.h"

#include "kit/core/Subject.h"
#include "platform/prefs/PreferenceStore.h"

using Platform::PreferenceStore;

namespace {

ZeltoGameKit::Core::Subject<int>& Coins() {
    // Built on first use, so it doesn't depend on the order of static initialisation.
    static ZeltoGameKit::Core::Subject<int> subject(1);
    return subject;
}

}  // namespace

ZeltoGameKit::Core::ISubject<int>& CacheManager::CoinSubject() {
    return Coins();
}

int CacheManager::GetCoins() {
    return PreferenceStore::GetInt(CoinsKey, 0);
}

void CacheManager::SaveCoins(int coinsAmount) {
    PreferenceStore::SetInt(CoinsKey, coinsAmount);
    // SaveTogether doesn't hold this back: observers can hear a balance whose write is still
    // pending.
    Coins().Submit(coinsAmount);
}

int CacheManager::GetBestScore() {
    return PreferenceStore::GetInt(BestScoreKey, 0);
}

void CacheManager::SaveBestScoreIfNeeded(int points) {
    // With nothing stored the best counts as 0, so a first score of 0 or below writes nothing.
    if (GetBestScore() < points) PreferenceStore::SetInt(BestScoreKey, points);
}

int CacheManager::GetLevel() {
    return PreferenceStore::GetInt(LevelKey, 0);
}

void CacheManager::SaveLevel(int level) {
    PreferenceStore::SetInt(LevelKey, level);
}
