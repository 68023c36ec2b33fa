#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SoldierMovement;

// An enemy soldier: runs to the gate; on the battleground it takes the nearest formation ally with it,
// at the castle it fails the level.
class Enemy : public Platform::Component {
public:
    static constexpr std::string_view CastleTag = "Castle";
    static constexpr std::string_view BattlegroundTag = "Battleground";

    // Finds its own movement.
    void OnCreate() override;
    // Announces itself and binds its gate-death listeners (SoldierDeath).
    void OnStart() override;
    // Reacts whatever the match state.
    void OnTriggerContact(Platform::Collider& other) override;

    const Platform::Ref<::SoldierMovement>& SoldierMovement() const { return _soldierMovement; }

private:
    void KillInCombatSequence();

    Platform::Ref<::SoldierMovement> _soldierMovement;
};
