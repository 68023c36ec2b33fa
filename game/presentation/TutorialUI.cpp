/*
 * Turns the tutorial state into a view built from an overlay, a hint label and an arrow. OnStart
 * shows the present state and then subscribes to changes; both paths go through BindGameState,
 * which picks the view. Each view that shows the overlay sets its words and arrow first, so the
 * overlay never appears with the previous hint's arrow.
 */
#include "game/presentation/TutorialUI.h"

#include "game/gate/TutorialManager.h"
#include "game/match/Services.h"
#include "platform/animation/AnimationController.h"
#include "platform/data/Fields.h"
#include "platform/ui/TextLabel.h"

void TutorialUI::Reflect(Platform::Fields& fields) {
    fields.Add("_tutorialUI", _tutorialUI);
    fields.Add("_tutorialAnimator", _tutorialAnimator);
    fields.Add("_tutorialText", _tutorialText);
    fields.Add("_openText", _openText);
    fields.Add("_closeText", _closeText);
    fields.Add("_doubleGateText", _doubleGateText);
    fields.Add("_treasureText", _treasureText);
    fields.Add("_comboText", _comboText);
    fields.Add("_finalFightText", _finalFightText);
    fields.Add("_gateArrow", _gateArrow);
}

void TutorialUI::OnStart() {
    if (_tutorialAnimator) _tutorialAnimator->SetUpdateUnscaled(true);
    auto manager = Services::Require(&Services::TutorialManager, "TutorialManager");
    if (!manager) return;
    // Shown directly, so the first view does not depend on the subject replaying its state;
    // binding the same state twice gives the same view.
    BindGameState(manager->TutorialState());
    _tutorialStateObserver =
        manager->TutorialStateSubject().Subscribe([self = Self<TutorialUI>()](TutorialState state) {
            if (self) self->BindGameState(state);
        });
}

void TutorialUI::OnDestroy() {
    // Null when OnStart found no manager and returned before subscribing.
    if (_tutorialStateObserver) _tutorialStateObserver->Dispose();
    _tutorialStateObserver.reset();
}

void TutorialUI::BindGameState(TutorialState state) {
    switch (state) {
        case TutorialState::NONE:
            return None();
        case TutorialState::OPEN:
            return Open();
        case TutorialState::CLOSE:
            return Close();
        case TutorialState::DOUBLE_GATE:
            return Introduce(_doubleGateText);
        case TutorialState::TREASURE:
            return Introduce(_treasureText);
        case TutorialState::COMBO:
            return Introduce(_comboText);
        case TutorialState::FINAL_FIGHT:
            return Introduce(_finalFightText);
    }
}

// Only the overlay is hidden; words and arrow keep their last setting until another view replaces
// them.
void TutorialUI::None() {
    SetOverlayActive(false);
}

void TutorialUI::Open() {
    SetHintText(_openText);
    SetGateArrowActive(true);
    SetOverlayActive(true);
}

void TutorialUI::Close() {
    SetHintText(_closeText);
    SetGateArrowActive(true);
    SetOverlayActive(true);
}

void TutorialUI::Introduce(const std::string& text) {
    SetHintText(text);
    SetGateArrowActive(false);
    SetOverlayActive(true);
}

void TutorialUI::SetGateArrowActive(bool active) {
    if (_gateArrow) _gateArrow->SetActive(active);
}

// An empty text leaves the label unchanged, so after an earlier hint that hint's words stay.
void TutorialUI::SetHintText(const std::string& text) {
    if (_tutorialText && !text.empty()) _tutorialText->SetText(text);
}

void TutorialUI::SetOverlayActive(bool active) {
    if (_tutorialUI) _tutorialUI->SetActive(active);
}
