#pragma once

#include <memory>
#include <string>

#include "game/match/TutorialState.h"
#include "kit/core/Observer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class AnimationController;
class TextLabel;
}  // namespace Platform

// The overlay of the tutorial: shown while a hint is active, animated on unscaled time so that it moves
// while the hint holds the game still.
class TutorialUI : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;
    void OnStart() override;
    void OnDestroy() override;

    // Shows the view of a hint state (the name is historical: it binds the hint state); unknown values are
    // ignored.
    void BindGameState(TutorialState state);
    void None();
    void Open();
    void Close();
    // The view of an introduction: its words, without the arrow that points at the gate.
    void Introduce(const std::string& text);

private:
    void SetOverlayActive(bool active);
    void SetHintText(const std::string& text);
    void SetGateArrowActive(bool active);

    Platform::Ref<Platform::SceneObject> _tutorialUI;
    Platform::Ref<Platform::AnimationController> _tutorialAnimator;
    // The hint's words, one text per lesson (optional: without a label the overlay keeps its own text).
    Platform::Ref<Platform::TextLabel> _tutorialText;
    std::string _openText;
    std::string _closeText;
    std::string _doubleGateText;
    std::string _treasureText;
    std::string _comboText;
    std::string _finalFightText;
    // What points at the gate for a lesson (optional); an introduction hides it.
    Platform::Ref<Platform::SceneObject> _gateArrow;
    std::shared_ptr<ZeltoGameKit::Core::Observer<TutorialState>> _tutorialStateObserver;
};
