#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/gate/GateState.h"
#include "game/match/GameState.h"
#include "kit/core/Observer.h"
#include "platform/audio/PlayOptions.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Gate;
class GameManager;
class EnemyBoss;

// The game's sounds: listens to the match as the screens and the haptics do (gates, kills, allies,
// coins, combo, praise, the boss, the end) and to every button's press, and plays them on the installed
// audio device, with the menu's loop on the menu and the campaign part's loop while the level is played. The
// player can switch sound off; then nothing plays.
class SoundManager : public Platform::Component {
public:
    // The preference that holds the player's choice: 0 off, anything else on; on when absent.
    static constexpr std::string_view EnabledKey = "SOUND_ENABLED";

    static bool IsEnabled();
    // Stores the choice; off silences everything at once.
    static void SetEnabled(bool enabled);

    void Reflect(Platform::Fields& fields) override;
    // Defines the game's sounds on the device.
    void OnCreate() override;
    void OnStart() override;
    // Notices gates that have swung shut and the boss once it has come.
    void OnFrame() override;
    void OnDestroy() override;

private:
    struct WatchedGate {
        Platform::Ref<Gate> gate;
        GateState last;
    };

    void Play(std::string_view sound, float pitch = 1);
    void BindGameState(GameState state);
    void BindManagerEvents(GameManager& manager);
    // The level's gates, once its scene is in.
    void WatchGates();
    void WatchBoss(EnemyBoss& boss);
    void OnCoins(int coins);
    void OnCombo(std::optional<int> combo);
    void OnPraise();
    std::string_view MusicOfState() const;
    void PlayMusicOfState();
    void StopMusic();

    float _effectsVolume = 0.7f;
    float _musicVolume = 1.0f;
    // At most one praise sound in this many seconds, however often the praise text changes.
    float _praiseInterval = 1.0f;
    // Semitones each step of the combo rings above the last, and the most above its first step.
    int _comboPitchStep = 2;
    int _comboPitchMost = 12;

    std::vector<WatchedGate> _gates;
    bool _bossWatched = false;
    Platform::VoiceId _music = 0;
    std::string_view _musicName;  // one of GameSounds' names; empty with no music
    int _clickListener = 0;
    std::optional<int> _coins;          // the balance last seen; none while subscribing
    std::optional<double> _lastPraise;  // scaled time
    std::shared_ptr<ZeltoGameKit::Core::Observer<GameState>> _gameStateObserver;
    std::shared_ptr<ZeltoGameKit::Core::Observer<std::optional<int>>> _comboObserver;
    std::shared_ptr<ZeltoGameKit::Core::Observer<int>> _coinsObserver;
};
