/*
 * Plays vibrations on the haptics device, subject to a stored on/off preference. The preference is
 * read again at every play, so a change also reaches gate listeners that were added earlier. Two
 * local helpers choose between the designed effect and the plain vibration by what the device
 * reports.
 */
#include "game/presentation/HapticManager.h"

#include "game/gate/Gate.h"
#include "game/match/GameManager.h"
#include "game/match/GameSettings.h"
#include "game/match/Services.h"
#include "platform/core/Scenes.h"
#include "platform/haptics/Haptics.h"
#include "platform/prefs/PreferenceStore.h"

using Platform::HapticPreset;
using Platform::Haptics;
using Platform::PreferenceStore;

namespace {

// A constant effect needs the advanced capabilities; without them the default vibration stands in.
void PlayConstant(float amplitude, float frequency, float duration) {
    auto& device = Haptics::Device();
    if (device.IsVersionSupported() && device.MeetsAdvancedRequirements()) {
        device.PlayConstant(amplitude, frequency, duration);
    } else {
        device.Vibrate();
    }
}

void PlayPreset(HapticPreset preset) {
    auto& device = Haptics::Device();
    // A preset asks only for version support, not for the advanced capabilities a constant effect
    // needs.
    if (device.IsVersionSupported()) {
        device.PlayPreset(preset);
    } else {
        device.Vibrate();
    }
}

}  // namespace

bool HapticManager::IsEnabled() {
    return PreferenceStore::GetInt(EnabledKey, 1) != 0;
}

void HapticManager::SetEnabled(bool enabled) {
    PreferenceStore::SetInt(EnabledKey, enabled ? 1 : 0);
}

void HapticManager::PlaySoldierKilled() {
    if (IsEnabled()) PlayPreset(HapticPreset::HeavyImpact);
}

void HapticManager::PlayDefeat() {
    if (!IsEnabled()) return;
    const auto& settings = Services::SettingsOrDefaults();
    PlayConstant(settings.DefeatVibrationAmplitude, settings.DefeatVibrationFrequency,
                 settings.DefeatVibrationSeconds);
}

void HapticManager::WatchGates() {
    for (auto& gate : Platform::Scenes::FindAll<Gate>()) {
        // Each call adds one more listener per gate, so calling twice on the same gates would play
        // two ticks for one tap.
        gate->OnGateStateChanged().AddListener([] {
            // The manager is looked up at the moment of the change, so the listener captures
            // nothing and stays silent when there is none.
            auto manager = Services::Find(&Services::GameManager);
            if (IsEnabled() && manager && manager->GameState() == GameState::Game)
                PlayPreset(HapticPreset::LightImpact);
        });
    }
}
