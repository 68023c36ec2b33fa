#pragma once

#include <string_view>

namespace Platform {
class AudioDevice;
}

// The game's sounds, by name, each synthesised from a few tones of our own the first time it is heard.
class GameSounds {
public:
    GameSounds() = delete;

    static constexpr std::string_view GateSwing = "gate_swing";
    static constexpr std::string_view GateSlam = "gate_slam";
    static constexpr std::string_view AllyJoined = "ally_joined";
    static constexpr std::string_view EnemyCrushed = "enemy_crushed";
    static constexpr std::string_view Coin = "coin";
    // Played at a higher pitch with every step of the combo.
    static constexpr std::string_view ComboStep = "combo_step";
    static constexpr std::string_view Praise = "praise";
    static constexpr std::string_view BossHit = "boss_hit";
    static constexpr std::string_view BossDown = "boss_down";
    static constexpr std::string_view Win = "win";
    static constexpr std::string_view Loss = "loss";
    // The light loop under play.
    static constexpr std::string_view Music = "music";

    // Defines every sound above on the device (a device that has them already keeps its own).
    static void Define(Platform::AudioDevice& device);
};
