#pragma once

#include <string_view>

class Gate;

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
    // A long constant vibration when the level fails.
    static void PlayDefeat();
    // A light tick whenever the player taps the gate (a change while the level is played; the final
    // fight's own opening stays still).
    static void WatchGate(Gate& gate);
};
