/*
 * Keeps the launch count in the preference store alone, with no copy in a member.
 */
#include "kit/services/GameKitCore.h"

#include "platform/prefs/PreferenceStore.h"

using Platform::PreferenceStore;

namespace ZeltoGameKit::Core {

int GameKitCore::GetAppLaunches() const {
    return PreferenceStore::GetInt(APP_LAUNCHES, 0);
}

void GameKitCore::IncrementAppLaunches() {
    // A first launch reads 0 and stores 1.
    PreferenceStore::SetInt(APP_LAUNCHES, GetAppLaunches() + 1);
    PreferenceStore::Flush();
}

}  // namespace ZeltoGameKit::Core
