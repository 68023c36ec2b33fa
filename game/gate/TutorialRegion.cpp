/*
 * Turns a soldier's contact with a volume into a hint request, provided that the soldier's tag
 * pairs with the state set on the region; a region left at NONE never fires.
 */
#include "game/gate/TutorialRegion.h"

#include "game/gate/TutorialManager.h"
#include "game/match/Services.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Fields.h"
#include "platform/physics/Collider.h"

void TutorialRegion::Reflect(Platform::Fields& fields) {
    fields.Add("_oneTimeTrigger", _oneTimeTrigger);
    fields.Add("_tutorialState", _tutorialState);
}

// A one-time region switches itself off after firing, whether or not the manager took the hint.
void TutorialRegion::OnTriggerContact(Platform::Collider& other) {
    bool fires = (other.Object().CompareTag(AllyTag) && _tutorialState == ::TutorialState::OPEN) ||
                 (other.Object().CompareTag(EnemyTag) && _tutorialState == ::TutorialState::CLOSE);
    // An ally touching a CLOSE region ends here, so a mismatch does not use up a one-time region.
    if (!fires) return;
    if (auto tutorialManager = Services::Require(&Services::TutorialManager, "TutorialManager"))
        tutorialManager->TriggerTutorial(_tutorialState);
    if (_oneTimeTrigger) Object().SetActive(false);
}
