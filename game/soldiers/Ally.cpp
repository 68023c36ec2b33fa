/*
 * Takes an allied soldier from its spawn to its death. It reports itself at start, joins the
 * formation on touching the battleground during play, and aims its melee attack at the boss once
 * there is one. Running out of health and a call to Kill both end in the same SoldierDeath call
 * for combat, while the gate's listeners are bound separately at start.
 */
#include "game/soldiers/Ally.h"

#include <algorithm>

#include "game/soldiers/ComponentExtensions.h"
#include "game/soldiers/EnemyBoss.h"
#include "game/soldiers/Formation.h"
#include "game/soldiers/Health.h"
#include "game/soldiers/MatchAccess.h"
#include "game/soldiers/MeleeAttack.h"
#include "game/soldiers/SoldierDeath.h"
#include "game/soldiers/SoldierMovement.h"
#include "platform/data/Fields.h"
#include "platform/physics/Collider.h"

using Platform::Ref;

void Ally::Reflect(Platform::Fields& fields) {
    fields.Add("_meleeAttackImpactTransform", _meleeAttackImpactTransform);
    fields.Add("_treasure", _treasure);
    fields.Operation("Kill", [this] { Kill(); });
}

void Ally::OnCreate() {
    _soldierMovement = Get<::SoldierMovement>();
    _meleeAttack = Get<::MeleeAttack>();
    _health = Get<::Health>();
}

// The listeners are all on this object's own components, which die with it.
void Ally::OnStart() {
    MatchAccess::Manager().OnAllySpawned(Self<Ally>());
    SoldierDeath::ListenToGate(*this, SoldierKind::Ally);
    if (_meleeAttack) _meleeAttack->OnAttack.AddListener([this] { OnMeleeAttack(); });
    if (_health) {
        _health->Setup(1);
        // Taking a hit and landing one share a handler, so both leave the same impact effect.
        _health->OnMeleeAttackReceived().AddListener([this] { OnMeleeAttack(); });
        _health->OnUnitKilled().AddListener([this] { KillInCombatSequence(); });
    }
}

void Ally::OnFrame() {
    const auto& boss = MatchAccess::Manager().EnemyBoss();
    // With no boss the targets are left as they were, not cleared.
    if (!boss || !_meleeAttack) return;
    // Every frame of the fight, for every ally: a list of one that needs no room of its own.
    const Platform::Ref<MeleeAttackTarget> target = boss->Health();
    _meleeAttack->SetTargets({&target, 1});
}

void Ally::OnTriggerContact(Platform::Collider& other) {
    // A contact in another state, such as the final fight, recruits nobody.
    if (MatchAccess::Manager().GameState() != GameState::Game) return;
    if (!other.Object().CompareTag(BattlegroundTag)) return;
    auto formation = MatchAccess::Formation();
    if (!formation) return;
    // An ally already in the formation must stop here, or a second contact would report it as
    // joined again and pay for its treasure twice. AddAlly makes the same test but returns
    // nothing, so it cannot hold back the report below.
    if (std::find(formation->Allies().begin(), formation->Allies().end(), Self<Ally>()) !=
        formation->Allies().end())
        return;
    formation->AddAlly(*this);
    // Pays for the treasure before hiding it.
    MatchAccess::Manager().OnAllyJoinedFormation(*this);
    UpdateUIUponJoin();
}

void Ally::Kill() {
    KillInCombatSequence();
}

void Ally::KillInCombatSequence() {
    SoldierDeath::Die(*this, SoldierKind::Ally, DeathCause::Combat);
}

void Ally::OnMeleeAttack() {
    ComponentExtensions::CloneAtTransform(*this,
                                          MatchAccess::Settings().FinalFightSoldierMeleeAttackEffectTemplate,
                                          _meleeAttackImpactTransform);
}

void Ally::UpdateUIUponJoin() {
    if (_treasure) _treasure->SetActive(false);
}
