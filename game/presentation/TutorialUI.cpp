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
}

void TutorialUI::OnStart() {
    if (_tutorialAnimator) _tutorialAnimator->SetUpdateUnscaled(true);
    auto manager = Services::Require(&Services::TutorialManager, "TutorialManager");
    if (!manager) return;
    BindGameState(manager->TutorialState());
    _tutorialStateObserver =
        manager->TutorialStateSubject().Subscribe([self = Self<TutorialUI>()](TutorialState state) {
            if (self) self->BindGameState(state);
        });
}

void TutorialUI::OnDestroy() {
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
    }
}

void TutorialUI::None() {
    SetOverlayActive(false);
}

void TutorialUI::Open() {
    SetHintText(_openText);
    SetOverlayActive(true);
}

void TutorialUI::Close() {
    SetHintText(_closeText);
    SetOverlayActive(true);
}

void TutorialUI::SetHintText(const std::string& text) {
    if (_tutorialText && !text.empty()) _tutorialText->SetText(text);
}

void TutorialUI::SetOverlayActive(bool active) {
    if (_tutorialUI) _tutorialUI->SetActive(active);
}
