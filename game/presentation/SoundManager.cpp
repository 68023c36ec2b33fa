#include "game/presentation/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "game/gate/Gate.h"
#include "game/match/CacheManager.h"
#include "game/match/GameManager.h"
#include "game/match/Services.h"
#include "game/presentation/GameSounds.h"
#include "game/soldiers/EnemyBoss.h"
#include "game/soldiers/Health.h"
#include "platform/audio/Audio.h"
#include "platform/core/Clock.h"
#include "platform/core/Scenes.h"
#include "platform/data/Fields.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"

using Platform::Audio;
using Platform::PreferenceStore;

namespace {

// Each step of the combo some semitones higher than the last, up to a ceiling above the first step.
float ComboPitch(int combo, int step, int most) {
    return std::pow(2.0f, static_cast<float>(std::min(step * (combo - 2), most)) / 12.0f);
}

template <class T>
void Dispose(std::shared_ptr<ZeltoGameKit::Core::Observer<T>>& observer) {
    if (observer) observer->Dispose();
    observer.reset();
}

}  // namespace

bool SoundManager::IsEnabled() {
    return PreferenceStore::GetInt(EnabledKey, 1) != 0;
}

void SoundManager::SetEnabled(bool enabled) {
    PreferenceStore::SetInt(EnabledKey, enabled ? 1 : 0);
    if (enabled) return;
    // The managers forget their loops, so that switching back on starts them again.
    for (auto& manager : Platform::Scenes::FindAll<SoundManager>()) manager->StopMusic();
    Audio::Device().StopAll();
}

void SoundManager::Reflect(Platform::Fields& fields) {
    fields.Add("_effectsVolume", _effectsVolume);
    fields.Add("_musicVolume", _musicVolume);
    fields.Add("_praiseInterval", _praiseInterval);
    // Up to four octaves: no step lowers the pitch, so a combo's sound never slows toward a standstill.
    fields.Add("_comboPitchStep", _comboPitchStep, {0, 48});
    fields.Add("_comboPitchMost", _comboPitchMost, {0, 48});
}

void SoundManager::OnCreate() {
    GameSounds::Define(Audio::Device());
}

void SoundManager::OnStart() {
    auto manager = Services::Require(&Services::GameManager, "GameManager");
    if (!manager) return;
    auto self = Self<SoundManager>();
    _gameStateObserver = manager->GameStateSubject().Subscribe([self](GameState state) {
        if (self) self->BindGameState(state);
    });
    _comboObserver = manager->ComboSubject().Subscribe([self](std::optional<int> combo) {
        if (self) self->OnCombo(combo);
    });
    // The subject replays the last balance saved in this process, which may be another player's: the
    // stored balance is the one to count from.
    _coins.reset();
    _coinsObserver = CacheManager::CoinSubject().Subscribe([self](int coins) {
        if (self) self->OnCoins(coins);
    });
    _coins = CacheManager::GetCoins();
    BindManagerEvents(*manager);
    _clickListener = Platform::Button::OnAnyClick().AddListener([self] {
        if (self) self->Play(GameSounds::Click);
    });
}

void SoundManager::OnDestroy() {
    Dispose(_gameStateObserver);
    Dispose(_comboObserver);
    Dispose(_coinsObserver);
    Platform::Button::OnAnyClick().RemoveListener(_clickListener);
    StopMusic();
}

void SoundManager::BindManagerEvents(GameManager& manager) {
    auto self = Self<SoundManager>();
    manager.OnEnemyDefeated.AddListener([self] {
        if (!self) return;
        self->Play(GameSounds::EnemyCrushed);
        self->OnPraise();
    });
    manager.OnAllyEarned.AddListener([self] {
        if (!self) return;
        self->Play(GameSounds::AllyJoined);
        self->OnPraise();
    });
}

void SoundManager::OnFrame() {
    PlayMusicOfState();
    for (auto& watched : _gates) {
        if (!watched.gate) continue;
        GateState now = watched.gate->GateState();
        if (now == GateState::Close && watched.last != GateState::Close) Play(GameSounds::GateSlam);
        watched.last = now;
    }
    if (_bossWatched) return;
    auto manager = Services::Find(&Services::GameManager);
    if (manager && manager->EnemyBoss()) WatchBoss(*manager->EnemyBoss());
}

void SoundManager::BindGameState(GameState state) {
    switch (state) {
        case GameState::Menu:
            WatchGates();
            PlayMusicOfState();
            return;
        case GameState::LevelCompleted:
            // The boss's death completes the level, inside its own death event: its fall is played here
            // so that it comes before the stinger.
            StopMusic();
            if (_bossWatched) Play(GameSounds::BossDown);
            Play(GameSounds::Win);
            return;
        case GameState::LevelFailed:
            StopMusic();
            Play(GameSounds::Loss);
            return;
        case GameState::Game:
            PlayMusicOfState();
            return;
        case GameState::Loading:
            // The loading screen pays for the loops, not the menu's first frame or the play's.
            Audio::Device().Prepare(GameSounds::MenuMusic);
            Audio::Device().Prepare(GameSounds::LevelMusicOf(CacheManager::GetLevel()));
            return;
        case GameState::Empty:
        case GameState::FinalFight:
            return;
    }
}

// The menu's loop on the menu, the part's loop in play, none elsewhere. Asked every frame as well, so
// that the music follows the sound switch at once.
std::string_view SoundManager::MusicOfState() const {
    auto manager = Services::Find(&Services::GameManager);
    if (!manager || !IsEnabled()) return {};
    switch (manager->GameState()) {
        case GameState::Menu:
            return GameSounds::MenuMusic;
        case GameState::Game:
        case GameState::FinalFight:
            return GameSounds::LevelMusicOf(CacheManager::GetLevel());
        default:
            return {};
    }
}

void SoundManager::PlayMusicOfState() {
    std::string_view wanted = MusicOfState();
    if (wanted == _musicName && (_music != 0 || wanted.empty())) return;
    StopMusic();
    if (wanted.empty()) return;
    _music = Audio::Device().Play(wanted, {_musicVolume, 1, true});
    _musicName = wanted;
}

// Every gate of the level scene, which is in once the menu shows: a double-gate level has two.
void SoundManager::WatchGates() {
    _gates.clear();
    for (auto& gate : Platform::Scenes::FindAll<Gate>()) {
        _gates.push_back({gate, gate->GateState()});
        // A gate set up on the menu (a tutorial that starts it open) moves in silence.
        gate->OnGateStateChanged().AddListener([self = Self<SoundManager>()] {
            auto manager = Services::Find(&Services::GameManager);
            bool played = manager && (manager->GameState() == GameState::Game ||
                                      manager->GameState() == GameState::FinalFight);
            if (self && played) self->Play(GameSounds::GateSwing);
        });
    }
}

void SoundManager::WatchBoss(EnemyBoss& boss) {
    _bossWatched = true;
    auto health = boss.Health();
    if (!health) return;
    health->OnMeleeAttackReceived().AddListener([self = Self<SoundManager>()] {
        if (self) self->Play(GameSounds::BossHit);
    });
}

// Only a rise of the balance rings: the replay at subscription and spending stay quiet.
void SoundManager::OnCoins(int coins) {
    if (!_coins) return;
    if (coins > *_coins) Play(GameSounds::Coin);
    _coins = coins;
}

// The first kill of a run is no combo yet; from the second on, each step rings higher.
void SoundManager::OnCombo(std::optional<int> combo) {
    if (combo && *combo >= 2)
        Play(GameSounds::ComboStep, ComboPitch(*combo, _comboPitchStep, _comboPitchMost));
}

void SoundManager::OnPraise() {
    double now = Platform::Clock::Time();
    if (_lastPraise && now - *_lastPraise < _praiseInterval) return;
    _lastPraise = now;
    Play(GameSounds::Praise);
}

void SoundManager::Play(std::string_view sound, float pitch) {
    if (IsEnabled()) Audio::Device().Play(sound, {_effectsVolume, pitch, false});
}

void SoundManager::StopMusic() {
    _musicName = {};
    if (_music == 0) return;
    Audio::Device().Stop(_music);
    _music = 0;
}
