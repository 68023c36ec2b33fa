#include "game/presentation/HapticFeedback.h"

#include "game/match/GameManager.h"
#include "game/match/Services.h"
#include "game/presentation/HapticManager.h"

void HapticFeedback::OnStart() {
    auto manager = Services::Find(&Services::GameManager);
    if (!manager) return;
    // Static operations: nothing here outlives the match but the listeners, which die with the manager.
    manager->OnSoldierKilled.AddListener(&HapticManager::PlaySoldierKilled);
    manager->OnDefeat.AddListener(&HapticManager::PlayDefeat);
    manager->OnLevelReady.AddListener(&HapticManager::WatchGates);
}
