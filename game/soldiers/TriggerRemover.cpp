#include "game/soldiers/TriggerRemover.h"

#include "platform/core/Scenes.h"
#include "platform/data/Fields.h"
#include "platform/physics/Collider.h"

void TriggerRemover::Reflect(Platform::Fields& fields) {
    fields.Add("_toBeRemoved", _toBeRemoved);
}

// Only the collider's own object goes, not the root of its hierarchy.
void TriggerRemover::OnTriggerContact(Platform::Collider& other) {
    auto& object = other.Object();
    if ((_toBeRemoved & (1u << object.Layer())) != 0) Platform::Scenes::Destroy(object);
}
