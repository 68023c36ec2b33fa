#include "game/presentation/HapticManager.h"

void HapticManager::PlaySoldierKilled() {}

void HapticManager::PlayDefeat() {}
