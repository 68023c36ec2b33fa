#pragma once

#include <array>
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
    // A button's press.
    static constexpr std::string_view Click = "click";
    // The loops: one under the menu, and one under each part of the campaign (levels counted from 0).
    static constexpr std::string_view MenuMusic = "music_menu";
    static constexpr std::array<std::string_view, 3> LevelMusic = {"music_early", "music_middle",
                                                                   "music_late"};
    static constexpr int LevelsPerPart = 7;
    // The loop of a level: the parts follow one another, and a campaign played past its last part starts
    // them again.
    static std::string_view LevelMusicOf(int level);

    // Defines every sound above on the device (a device that has them already keeps its own).
    static void Define(Platform::AudioDevice& device);
};
