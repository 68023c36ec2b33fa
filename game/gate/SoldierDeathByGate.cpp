#include "game/gate/SoldierDeathByGate.h"

#include "game/gate/Gate.h"
#include "game/match/GameManager.h"
#include "game/match/Services.h"
#include "platform/core/Scenes.h"
#include "platform/data/Fields.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

void SoldierDeathByGate::Reflect(Platform::Fields& fields) {
    fields.Add("OnKilledByGate", OnKilledByGate);
    fields.Add("OnKilledByGateBonus", OnKilledByGateBonus);
}

// The soldier leaves play before the events run, so listeners see it inactive but still readable
// (its place, its components) until the end of the frame.
void SoldierDeathByGate::OnTriggerContact(Platform::Collider& other) {
    auto gameManager = Services::Find(&Services::GameManager);
    if (!gameManager || gameManager->GameState() != GameState::Game) return;
    if (!other.Object().CompareTag(GateTag)) return;
    auto gate = other.FindInParents<Gate>();
    if (!gate) {
        Platform::Log::Error("Missing expected Gate component");
        return;
    }
    Object().SetActive(false);
    Platform::Scenes::Destroy(Object());
    if (gate->GateState() == GateState::Closing) {
        OnKilledByGateBonus.Invoke();
    } else {
        OnKilledByGate.Invoke();
    }
}
