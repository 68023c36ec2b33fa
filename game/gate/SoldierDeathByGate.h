#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

// Kills a soldier that touches the gate during play: a plain death, or a bonus death between the doors
// when the touched gate is closing. The soldier's own listeners decide what each means.
class SoldierDeathByGate : public Platform::Component {
public:
    static constexpr std::string_view GateTag = "Gate";

    void Reflect(Platform::Fields& fields) override;
    void OnTriggerContact(Platform::Collider& other) override;

    // Both are raised after the soldier has been deactivated and marked for destruction.
    Platform::Event<> OnKilledByGate;
    Platform::Event<> OnKilledByGateBonus;
};
