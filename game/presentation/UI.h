#pragma once

#include <glm/vec3.hpp>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "game/match/GameScore.h"
#include "game/match/GameState.h"
#include "kit/core/Observer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Button;
class Canvas;
class Graphic;
class RectangleTransform;
class TextLabel;
}  // namespace Platform
class Gate;
class GameManager;
class UIFeedbackHandler;

// The screens of the match: which canvas shows in each match state, the start, next-level and retry
// buttons, the level number and the points, counted up on every score change.
class UI : public Platform::Component {
public:
    // The canvases whose visibility this component owns (editor heading "Canvas").
    Platform::Ref<Platform::Canvas> Loading;
    Platform::Ref<Platform::Canvas> Menu;
    Platform::Ref<Platform::Canvas> Game;
    Platform::Ref<Platform::Canvas> LevelCompleted;
    Platform::Ref<Platform::Canvas> LevelFailed;

    void Reflect(Platform::Fields& fields) override;
    void OnStart() override;
    void OnDestroy() override;

    // Shows the canvases of the state; Empty changes nothing.
    void BindGameState(GameState state);
    // Activates the listed canvases of the five and deactivates the others.
    void UpdateCanvasVisibility(std::initializer_list<Platform::Ref<Platform::Canvas>> toShow);
    // Counts the points label from the previous points up to the current ones (over a second by default).
    void PlayAddPointsAnimation(GameScore gameScore);
    // A random praise, when there is a praise label.
    void ShowUIFeedback();

private:
    void BindButtons();
    void BindManagerEvents(GameManager& manager);
    void WriteResult(GameState state) const;
    void PlayScreenEntrance(GameState state);
    void SlideIn(const Platform::Ref<Platform::RectangleTransform>& panel);
    void ShowCombo(std::optional<int> combo);
    void PopPoints(GameScore score);
    const std::vector<Platform::Ref<Gate>>& LevelGates();
    Platform::Ref<Gate> ScoringGate();

    Platform::Ref<Platform::Button> _startLevelButton;
    Platform::Ref<Platform::Button> _nextLevelButton;
    Platform::Ref<Platform::Button> _retryLevelButton;
    Platform::Ref<Platform::TextLabel> _levelNumberText;
    Platform::Ref<Platform::TextLabel> _levelPointsText;
    Platform::Ref<UIFeedbackHandler> _uiFeedback;
    // The level's score on the win screen and the cause of a loss on the loss screen, written when the
    // screen shows (so that its first frame carries them).
    Platform::Ref<Platform::TextLabel> _levelScoreText;
    Platform::Ref<Platform::TextLabel> _levelFailedReasonText;
    // Feedback, each optional: the combo while it lasts, a "+N" that rises over the gate where points are
    // scored, the result panels sliding up into place, and a fade from black as the menu of a level shows.
    Platform::Ref<Platform::TextLabel> _comboText;
    Platform::Ref<Platform::TextLabel> _pointsPopupText;
    Platform::Ref<Platform::RectangleTransform> _levelCompletedPanel;
    Platform::Ref<Platform::RectangleTransform> _levelFailedPanel;
    Platform::Ref<Platform::Graphic> _screenFade;
    // How the feedback moves: seconds of each animation, and where the "+N" starts (from the scoring
    // gate, in world units) and how far it rises; how far below its place a result panel starts.
    float _pointsAnimationSeconds = 1;
    glm::vec3 _pointsPopupOffset{-3.5f, 8.5f, -1};
    float _pointsPopupRise = 3;
    float _pointsPopupSeconds = 0.8f;
    float _panelSlideDrop = 160;
    float _panelSlideSeconds = 0.35f;
    float _screenFadeSeconds = 0.35f;

    std::vector<Platform::Ref<Platform::Canvas>> _canvasList;
    std::vector<Platform::Ref<Gate>> _gates;
    std::shared_ptr<ZeltoGameKit::Core::Observer<GameState>> _gameStateObserver;
    std::shared_ptr<ZeltoGameKit::Core::Observer<GameScore>> _pointsObserver;
    std::shared_ptr<ZeltoGameKit::Core::Observer<std::optional<int>>> _comboObserver;
};
