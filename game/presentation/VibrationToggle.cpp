/*
 * Reads and writes the vibration choice through HapticManager, keeping no copy here.
 */
#include "game/presentation/VibrationToggle.h"

#include "game/presentation/HapticManager.h"

bool VibrationToggle::IsOn() const {
    return HapticManager::IsEnabled();
}

void VibrationToggle::SetOn(bool on) {
    HapticManager::SetEnabled(on);
}
