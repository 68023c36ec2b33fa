#pragma once

#include <string_view>

#include "game/match/TreasureCarrier.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SoldierMovement;
class MeleeAttack;
class Health;

// An allied soldier: runs to the gate, joins the formation on the battleground, fights the boss, and
// reports how it dies to the game manager.
class Ally : public Platform::Component, public TreasureCarrier {
public:
    static constexpr std::string_view BattlegroundTag = "Battleground";

    void Reflect(Platform::Fields& fields) override;
    // Finds its own movement, melee attack and health.
    void OnCreate() override;
    // Announces itself and binds its death and hit listeners.
    void OnStart() override;
    // Takes the living boss as its melee target.
    void OnFrame() override;
    void OnTriggerContact(Platform::Collider& other) override;

    const Platform::Ref<::SoldierMovement>& SoldierMovement() const { return _soldierMovement; }
    const Platform::Ref<::MeleeAttack>& MeleeAttack() const { return _meleeAttack; }
    const Platform::Ref<::Health>& Health() const { return _health; }
    // Set in the treasure-carrier template and not destroyed; hiding the treasure keeps it true.
    bool HasTreasure() const override { return static_cast<bool>(_treasure); }

    // The same as KillInCombatSequence.
    void Kill();
    // Its hit points ran out, or an enemy took it: report, effect, deactivate, destroy.
    void KillInCombatSequence();

private:
    void OnMeleeAttack();
    void UpdateUIUponJoin();

    Platform::Ref<Platform::Transform> _meleeAttackImpactTransform;
    Platform::Ref<Platform::SceneObject> _treasure;
    Platform::Ref<::SoldierMovement> _soldierMovement;
    Platform::Ref<::MeleeAttack> _meleeAttack;
    Platform::Ref<::Health> _health;
};
