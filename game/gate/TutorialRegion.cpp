#include "game/gate/TutorialRegion.h"

#include "game/gate/TutorialManager.h"
#include "game/match/Services.h"
#include "game/match/TreasureCarrier.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Fields.h"
#include "platform/physics/Collider.h"

void TutorialRegion::Reflect(Platform::Fields& fields) {
    fields.Add("_oneTimeTrigger", _oneTimeTrigger);
    fields.Add("_tutorialState", _tutorialState);
}

// A one-time region switches itself off after firing, whether or not the manager took the hint.
void TutorialRegion::OnTriggerContact(Platform::Collider& other) {
    if (!Fires(other.Object())) return;
    if (auto tutorialManager = Services::Require(&Services::TutorialManager, "TutorialManager"))
        tutorialManager->TriggerTutorial(_tutorialState);
    if (_oneTimeTrigger) Object().SetActive(false);
}

// Lessons fire for the soldier they are about; the double gate for the first soldier of either kind; the
// treasure for an ally that carries one.
bool TutorialRegion::Fires(const Platform::SceneObject& soldier) const {
    bool ally = soldier.CompareTag(AllyTag);
    switch (_tutorialState) {
        case ::TutorialState::OPEN:
            return ally;
        case ::TutorialState::CLOSE:
            return soldier.CompareTag(EnemyTag);
        case ::TutorialState::DOUBLE_GATE:
            return ally || soldier.CompareTag(EnemyTag);
        case ::TutorialState::TREASURE: {
            auto carrier = soldier.Get<TreasureCarrier>();
            return ally && carrier && carrier->HasTreasure();
        }
        default:
            return false;
    }
}
