/*
 * Turns a death into its effect, a report to the game manager and, in combat, the removal of the
 * object. ListenToGate binds both gate events to Die with their causes, so it has to run before
 * the gate kills the soldier.
 */
#include "game/soldiers/SoldierDeath.h"

#include "game/gate/SoldierDeathByGate.h"
#include "game/soldiers/ComponentExtensions.h"
#include "game/soldiers/MatchAccess.h"
#include "platform/core/Scenes.h"

void SoldierDeath::Die(Platform::Component& soldier, SoldierKind kind, DeathCause cause) {
    // The table entry holds a pointer to a settings member, so the effect is looked up in the
    // current settings at each death.
    const auto& effect = MatchAccess::Settings().*SoldierReward::Of(kind, cause).effect;
    if (cause != DeathCause::Combat) {
        ComponentExtensions::CloneDeathEffect(soldier, effect);
        MatchAccess::Manager().OnSoldierDied(soldier, kind, cause);
        return;
    }
    MatchAccess::Manager().OnSoldierDied(soldier, kind, cause);
    ComponentExtensions::CloneDeathEffect(soldier, effect);
    soldier.Object().SetActive(false);
    Platform::Scenes::Destroy(soldier.Object());
}

void SoldierDeath::ListenToGate(Platform::Component& soldier, SoldierKind kind) {
    auto deathByGate = soldier.Get<SoldierDeathByGate>();
    if (!deathByGate) return;
    deathByGate->OnKilledByGate.AddListener([&soldier, kind] { Die(soldier, kind, DeathCause::Gate); });
    deathByGate->OnKilledByGateBonus.AddListener(
        [&soldier, kind] { Die(soldier, kind, DeathCause::GateBonus); });
}
