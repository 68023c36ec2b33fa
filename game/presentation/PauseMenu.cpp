/*
 * Freezes and resumes a match through the global time scale, with _paused as the one flag that the
 * other steps check. Buttons and named operations lead to Pause, Resume and BackToMenu, while the
 * game state observer ends a pause when play ends. Pause stores the time scale before zeroing it,
 * and Resume or OnDestroy puts it back.
 */
#include "game/presentation/PauseMenu.h"

#include "game/gate/InputManager.h"
#include "game/match/GameManager.h"
#include "game/match/Services.h"
#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"

using Platform::Clock;
using Platform::Ref;

namespace {

bool InPlay(GameState state) {
    return state == GameState::Game || state == GameState::FinalFight;
}

}  // namespace

void PauseMenu::Reflect(Platform::Fields& fields) {
    fields.Add("_content", _content);
    fields.Add("_pauseButton", _pauseButton);
    fields.Add("_resumeButton", _resumeButton);
    fields.Add("_menuButton", _menuButton);
    fields.Operation("Pause", [this] { Pause(); });
    fields.Operation("Resume", [this] { Resume(); });
    fields.Operation("BackToMenu", [this] { BackToMenu(); });
}

void PauseMenu::OnCreate() {
    if (_content) _content->SetActive(false);
}

void PauseMenu::OnStart() {
    BindButtons();
    auto manager = Services::Require(&Services::GameManager, "GameManager");
    if (!manager) return;
    _gameStateObserver = manager->GameStateSubject().Subscribe([self = Self<PauseMenu>()](GameState state) {
        if (self) self->BindGameState(state);
    });
}

void PauseMenu::OnDestroy() {
    if (_gameStateObserver) _gameStateObserver->Dispose();
    _gameStateObserver.reset();
    // The clock is shared and outlives this component, so being destroyed during a pause must not
    // leave it at 0.
    if (_paused) Clock::SetTimeScale(_timeScaleAtPause);
}

void PauseMenu::OnFrame() {
    // A scale set by other code during the pause is dropped, not remembered: Resume still uses the
    // one stored by Pause.
    if (_paused && Clock::TimeScale() != 0) Clock::SetTimeScale(0);
}

void PauseMenu::BindButtons() {
    auto bind = [self = Self<PauseMenu>()](const Ref<Platform::Button>& button,
                                           void (PauseMenu::*operation)()) {
        if (!button) return;
        button->OnClick.AddListener([self, operation] {
            if (self) (self.Get()->*operation)();
        });
    };
    bind(_pauseButton, &PauseMenu::Pause);
    bind(_resumeButton, &PauseMenu::Resume);
    bind(_menuButton, &PauseMenu::BackToMenu);
}

// A match that ends or leaves play takes the pause with it.
void PauseMenu::BindGameState(GameState state) {
    if (!InPlay(state)) Resume();
    // Must follow Resume, whose ShowPanel(false) turns the pause button on; outside play this line
    // hides it again.
    if (_pauseButton) _pauseButton->Object().SetActive(InPlay(state));
}

void PauseMenu::Pause() {
    auto manager = Services::Find(&Services::GameManager);
    // A second Pause would store the 0 set by the first, and Resume would then leave the match
    // frozen.
    if (_paused || !manager || !InPlay(manager->GameState())) return;
    _paused = true;
    _timeScaleAtPause = Clock::TimeScale();
    Clock::SetTimeScale(0);
    SetGateInput(false);
    ShowPanel(true);
}

void PauseMenu::Resume() {
    // BindGameState calls this for each state outside play, so without the check a stale stored
    // scale would overwrite the current one.
    if (!_paused) return;
    _paused = false;
    Clock::SetTimeScale(_timeScaleAtPause);
    SetGateInput(true);
    ShowPanel(false);
}

// The level's scene is rebuilt with the same stored level; the new scene starts at the normal pace.
void PauseMenu::BackToMenu() {
    if (!_paused) return;
    // Resume clears _paused, without which OnFrame would force the scale back to 0. It may itself
    // restore a 0 found at the pause, so the scale is set to 1 after it, not before.
    Resume();
    Clock::SetTimeScale(1);
    if (auto manager = Services::Find(&Services::GameManager)) manager->RetryLevel();
}

// The tap handler acts on any press in play; while the panel is up, a press on it must not move a gate.
void PauseMenu::SetGateInput(bool enabled) const {
    if (auto input = Services::Find(&Services::InputManager)) input->Object().SetActive(enabled);
}

void PauseMenu::ShowPanel(bool shown) {
    if (_content) _content->SetActive(shown);
    if (_pauseButton) _pauseButton->Object().SetActive(!shown);
}
