#pragma once

#include <string_view>

// The game's two vibrations, through the installed haptics device: designed effects where the device plays
// them, its plain default vibration otherwise. The player can switch vibration off; then nothing plays.
class HapticManager {
public:
    HapticManager() = delete;

    // The preference that holds the player's choice: 0 off, anything else on; on when absent.
    static constexpr std::string_view EnabledKey = "HAPTICS_ENABLED";

    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    // A heavy impact for every soldier that dies.
    static void PlaySoldierKilled();
    // A long constant vibration when the level fails, as the settings asset sets it.
    static void PlayDefeat();
    // Finds every gate of the loaded level and ticks lightly whenever the player taps one (a change
    // while the level is played; the final fight's own opening stays still). Once per level load.
    static void WatchGates();
};
