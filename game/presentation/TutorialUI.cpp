#include "game/presentation/TutorialUI.h"

#include "game/gate/TutorialManager.h"
#include "game/match/Services.h"
#include "platform/animation/AnimationController.h"
#include "platform/data/Fields.h"

void TutorialUI::Reflect(Platform::Fields& fields) {
    fields.Add("_tutorialUI", _tutorialUI);
    fields.Add("_tutorialAnimator", _tutorialAnimator);
}

void TutorialUI::OnStart() {
    if (_tutorialAnimator) _tutorialAnimator->SetUpdateUnscaled(true);
    auto manager = Services::Require(&Services::TutorialManager, "TutorialManager");
    if (!manager) return;
    BindGameState(manager->TutorialState());
    _tutorialStateObserver = manager->TutorialStateSubject().Subscribe([self = Self<TutorialUI>()](TutorialState state) {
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

void TutorialUI::None() { SetOverlayActive(false); }

void TutorialUI::Open() { SetOverlayActive(true); }

void TutorialUI::Close() { SetOverlayActive(true); }

void TutorialUI::SetOverlayActive(bool active) {
    if (_tutorialUI) _tutorialUI->SetActive(active);
}
