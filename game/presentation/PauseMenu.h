#pragma once

#include <memory>

#include "game/match/GameState.h"
#include "kit/core/Observer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Button;
class SceneObject;
}  // namespace Platform

// The pause of a match in play: the pause button (shown in Game and FinalFight only) freezes the match
// at time scale 0 and shows the panel with resume, the sound and vibration switches and the way back
// to the menu. While paused, taps reach no gate, and the scale is held at 0 against anything else that
// sets it (a window shown again); resume gives back the scale found at the pause, so a tutorial hint's
// own hold at 0 outlasts the pause.
// Back to the menu reloads the level as a retry does: it counts as not played (no result, the stored
// level unchanged, no reward, no best score), and the coins that its kills and treasure allies already
// put in the store stay there, neither taken back nor paid again.
// Fields: "_content" (the panel), "_pauseButton", "_resumeButton", "_menuButton"; operations "Pause",
// "Resume", "BackToMenu".
class PauseMenu : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void Pause();
    void Resume();
    void BackToMenu();

    bool IsPaused() const { return _paused; }

private:
    void BindButtons();
    void BindGameState(GameState state);
    void SetGateInput(bool enabled) const;
    void ShowPanel(bool shown);

    Platform::Ref<Platform::SceneObject> _content;
    Platform::Ref<Platform::Button> _pauseButton;
    Platform::Ref<Platform::Button> _resumeButton;
    Platform::Ref<Platform::Button> _menuButton;
    bool _paused = false;
    float _timeScaleAtPause = 1;
    std::shared_ptr<ZeltoGameKit::Core::Observer<GameState>> _gameStateObserver;
};
