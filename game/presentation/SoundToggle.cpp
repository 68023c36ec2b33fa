/*
 * Passes the menu switch straight to SoundManager's stored preference, keeping no copy.
 */
#include "game/presentation/SoundToggle.h"

#include "game/presentation/SoundManager.h"

bool SoundToggle::IsOn() const {
    return SoundManager::IsEnabled();
}

void SoundToggle::SetOn(bool on) {
    SoundManager::SetEnabled(on);
}
