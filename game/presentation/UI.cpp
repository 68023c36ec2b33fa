#include "game/presentation/UI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/gate/Gate.h"
#include "game/match/CacheManager.h"
#include "game/match/GameManager.h"
#include "game/match/GameSettings.h"
#include "game/match/Services.h"
#include "game/presentation/FeedbackRanges.h"
#include "game/presentation/UIFeedbackHandler.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/math/Saturating.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/TextLabel.h"

using Platform::Ref;

namespace {

// A button press reaches the game manager of the moment (the scene is rebuilt for every level).
void CallManagerOnClick(const Ref<Platform::Button>& button, void (GameManager::*operation)()) {
    if (!button) return;
    button->OnClick.AddListener([operation] {
        // The manager is looked up at the press, not captured, and a press while there is none
        // does nothing.
        if (auto manager = Services::Find(&Services::GameManager)) (manager.Get()->*operation)();
    });
}

}  // namespace

void UI::Reflect(Platform::Fields& fields) {
    fields.Add("Loading", Loading);
    fields.Add("Menu", Menu);
    fields.Add("Game", Game);
    fields.Add("LevelCompleted", LevelCompleted);
    fields.Add("LevelFailed", LevelFailed);
    fields.Add("_startLevelButton", _startLevelButton);
    fields.Add("_nextLevelButton", _nextLevelButton);
    fields.Add("_retryLevelButton", _retryLevelButton);
    fields.Add("_levelNumberText", _levelNumberText);
    fields.Add("_levelPointsText", _levelPointsText);
    fields.Add("_uiFeedback", _uiFeedback);
    fields.Add("_levelScoreText", _levelScoreText);
    fields.Add("_levelFailedReasonText", _levelFailedReasonText);
    fields.Add("_comboText", _comboText);
    fields.Add("_pointsPopupText", _pointsPopupText);
    fields.Add("_levelCompletedPanel", _levelCompletedPanel);
    fields.Add("_levelFailedPanel", _levelFailedPanel);
    fields.Add("_screenFade", _screenFade);
    fields.Add("_pointsAnimationSeconds", _pointsAnimationSeconds, FeedbackRanges::AnimationSeconds);
    fields.Add("_pointsPopupOffset", _pointsPopupOffset);
    fields.Add("_pointsPopupRise", _pointsPopupRise);
    fields.Add("_pointsPopupSeconds", _pointsPopupSeconds, FeedbackRanges::AnimationSeconds);
    fields.Add("_panelSlideDrop", _panelSlideDrop);
    fields.Add("_panelSlideSeconds", _panelSlideSeconds, FeedbackRanges::AnimationSeconds);
    fields.Add("_screenFadeSeconds", _screenFadeSeconds, FeedbackRanges::AnimationSeconds);
}

void UI::OnStart() {
    _canvasList = {Loading, Menu, Game, LevelCompleted, LevelFailed};
    BindButtons();
    auto manager = Services::Require(&Services::GameManager, "GameManager");
    if (!manager) return;
    auto self = Self<UI>();
    _gameStateObserver = manager->GameStateSubject().Subscribe([self](GameState state) {
        if (self) self->BindGameState(state);
    });
    // The store counts levels from 0, players from 1.
    if (_levelNumberText)
        _levelNumberText->SetText("LEVEL " +
                                  std::to_string(Platform::Saturating::Add(CacheManager::GetLevel(), 1)));
    if (_levelPointsText) {
        _levelPointsText->SetText(std::to_string(manager->Points().CurrentPoints));
        _pointsObserver = manager->PointsSubject().Subscribe([self](GameScore score) {
            if (self) self->PlayAddPointsAnimation(score);
        });
    }
    BindManagerEvents(*manager);
    if (_comboText) {
        _comboObserver = manager->ComboSubject().Subscribe([self](std::optional<int> combo) {
            if (self) self->ShowCombo(combo);
        });
    }
}

// Each observer may be unset, since OnStart can return early or skip a label's subscription.
void UI::OnDestroy() {
    if (_gameStateObserver) _gameStateObserver->Dispose();
    _gameStateObserver.reset();
    if (_pointsObserver) _pointsObserver->Dispose();
    _pointsObserver.reset();
    if (_comboObserver) _comboObserver->Dispose();
    _comboObserver.reset();
}

void UI::BindButtons() {
    CallManagerOnClick(_startLevelButton, &GameManager::StartLevel);
    CallManagerOnClick(_nextLevelButton, &GameManager::NextLevel);
    CallManagerOnClick(_retryLevelButton, &GameManager::RetryLevel);
}

void UI::BindManagerEvents(GameManager& manager) {
    auto praise = [self = Self<UI>()] {
        // OnDestroy does not remove these listeners from the manager, so the check is what stops a
        // late event from reaching a destroyed component.
        if (self) self->ShowUIFeedback();
    };
    manager.OnEnemyDefeated.AddListener(praise);
    manager.OnAllyEarned.AddListener(praise);
}

void UI::BindGameState(GameState state) {
    WriteResult(state);
    PlayScreenEntrance(state);
    switch (state) {
        case GameState::Empty:
            return;
        case GameState::Loading:
            return UpdateCanvasVisibility({Loading});
        case GameState::Menu:
            return UpdateCanvasVisibility({Menu});
        case GameState::FinalFight:
            // No kill of the fight pays a combo, and the label would stand over the boss's bar.
            if (_comboText) _comboText->SetText("");
            return UpdateCanvasVisibility({Game});
        case GameState::Game:
            return UpdateCanvasVisibility({Game});
        case GameState::LevelCompleted:
            return UpdateCanvasVisibility({LevelCompleted});
        case GameState::LevelFailed:
            // The play screen stays under the loss screen.
            return UpdateCanvasVisibility({Game, LevelFailed});
    }
}

// A loss with the boss on the field and no ally left is the final fight lost; any other is an enemy at
// the castle.
void UI::WriteResult(GameState state) const {
    auto manager = Services::Find(&Services::GameManager);
    if (!manager) return;
    if (state == GameState::LevelCompleted && _levelScoreText)
        _levelScoreText->SetText("SCORE " + std::to_string(manager->Points().CurrentPoints));
    if (state == GameState::LevelFailed && _levelFailedReasonText) {
        bool alliesRanOut = manager->EnemyBoss() && manager->Allies().empty();
        _levelFailedReasonText->SetText(alliesRanOut ? "Your allies ran out!"
                                                     : "An enemy reached the castle!");
    }
}

void UI::PlayScreenEntrance(GameState state) {
    if (state == GameState::LevelCompleted) SlideIn(_levelCompletedPanel);
    if (state == GameState::LevelFailed) SlideIn(_levelFailedPanel);
    if (state == GameState::Menu && _screenFade) {
        auto fade = _screenFade;
        glm::vec4 color = fade->Color();
        Platform::Tweens::Of(Platform::World::Current())
            .Value(Object(), 1, 0, _screenFadeSeconds, [fade, color](float alpha) {
                if (fade) fade->SetColor({color.r, color.g, color.b, alpha});
            });
    }
}

// Up from a little below its place, overshooting slightly: the panel is on screen from its first frame.
void UI::SlideIn(const Ref<Platform::RectangleTransform>& panel) {
    if (!panel) return;
    glm::vec2 rest = panel->AnchoredPosition();
    panel->SetAnchoredPosition(rest - glm::vec2(0, _panelSlideDrop));
    Platform::Tweens::Of(Platform::World::Current())
        .Value(
            panel->Object(), -_panelSlideDrop, 0, _panelSlideSeconds,
            [panel, rest](float offset) {
                if (panel) panel->SetAnchoredPosition(rest + glm::vec2(0, offset));
            },
            tweeny::easing::backOut);
}

// The label says what the next kill pays: the combo's length, held at the campaign's cap (read before a
// kill raises the combo, so the run's length is the next kill's multiplier).
void UI::ShowCombo(std::optional<int> combo) {
    if (!combo || *combo < 2) return _comboText->SetText("");
    auto services = Services::Instance();
    int cap = services && services->GameSettings() ? services->GameSettings()->ComboMultiplierCap : 0;
    _comboText->SetText("COMBO x" + std::to_string(cap > 0 ? std::min(*combo, cap) : *combo));
}

// The gates of the level, found again only once one of them is gone: finding them walks every object
// in the scenes, and points are scored while the field is full.
const std::vector<Ref<Gate>>& UI::LevelGates() {
    bool gone = _gates.empty() ||
                std::any_of(_gates.begin(), _gates.end(), [](const Ref<Gate>& gate) { return !gate; });
    if (gone) _gates = Platform::Scenes::FindAll<Gate>();
    return _gates;
}

// The gate nearest to where the points were scored (a double-gate level has two); the registry's gate
// for points scored nowhere in particular.
Ref<Gate> UI::ScoringGate() {
    auto manager = Services::Find(&Services::GameManager);
    auto place = manager ? manager->ScorePlace() : std::nullopt;
    if (!place) return Services::Find(&Services::Gate);
    std::vector<Ref<Gate>> gates;
    for (auto& gate : LevelGates()) {
        if (gate->Object().ActiveInHierarchy() && !gate->Object().IsDestroying()) gates.push_back(gate);
    }
    if (gates.empty()) return Services::Find(&Services::Gate);
    auto distance = [place](const Ref<Gate>& gate) {
        return glm::distance(gate->Transform().Position(), *place);
    };
    return *std::min_element(gates.begin(), gates.end(), [&](const Ref<Gate>& a, const Ref<Gate>& b) {
        return distance(a) < distance(b);
    });
}

// The "+N" of a score rises over the gate that scored and fades, beside the gate's middle: the coins of a
// kill are born at the doors and fly up and to the right, to the coin badge.
void UI::PopPoints(GameScore score) {
    int gained = score.CurrentPoints - score.PreviousPoints;
    auto gate = ScoringGate();
    if (!_pointsPopupText || gained <= 0 || !gate) return;
    auto label = _pointsPopupText;
    label->SetText("+" + std::to_string(gained));
    glm::vec3 start = gate->Transform().Position() + _pointsPopupOffset;
    glm::vec4 color = label->Color();
    Platform::Tweens::Of(Platform::World::Current())
        .Value(label->Object(), 0, 1, _pointsPopupSeconds,
               [label, start, color, rise = _pointsPopupRise](float done) {
                   if (!label) return;
                   label->Transform().SetPosition(start + glm::vec3(0, rise * done, 0));
                   label->SetColor({color.r, color.g, color.b, 1 - done * done});
               });
}

void UI::UpdateCanvasVisibility(std::initializer_list<Ref<Platform::Canvas>> toShow) {
    // Every listed canvas is set one way or the other, so callers name just what should be visible
    // and the rest is hidden.
    for (auto& canvas : _canvasList) {
        if (!canvas) continue;
        bool shown = std::find(toShow.begin(), toShow.end(), canvas) != toShow.end();
        canvas->Object().SetActive(shown);
    }
}

// A tween still running from an earlier change is left to finish: both write the label until it ends.
void UI::PlayAddPointsAnimation(GameScore gameScore) {
    PopPoints(gameScore);
    auto label = _levelPointsText;
    Platform::Tweens::Of(Platform::World::Current())
        .Value(Object(), static_cast<float>(gameScore.PreviousPoints),
               static_cast<float>(gameScore.CurrentPoints), _pointsAnimationSeconds, [label](float value) {
                   // Halves go to the even neighbour (the default rounding mode).
                   if (label) label->SetText(std::to_string(static_cast<long>(std::nearbyint(value))));
               });
}

// Called for enemies defeated and allies earned alike; the choice of words is left to the feedback
// handler.
void UI::ShowUIFeedback() {
    if (_uiFeedback) _uiFeedback->ShowRandomFeedbackLabel();
}
