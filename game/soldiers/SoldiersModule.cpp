/*
 * Binds each soldier component type to a string key in the component registry, in a single call
 * that keeps no state of its own.
 */
#include "game/soldiers/SoldiersModule.h"

#include "game/soldiers/Ally.h"
#include "game/soldiers/AnimatorEventReceiver.h"
#include "game/soldiers/Enemy.h"
#include "game/soldiers/EnemyBoss.h"
#include "game/soldiers/Formation.h"
#include "game/soldiers/Health.h"
#include "game/soldiers/MeleeAttack.h"
#include "game/soldiers/Patrol.h"
#include "game/soldiers/SoldierMovement.h"
#include "game/soldiers/SpawnManager.h"
#include "game/soldiers/TriggerRemover.h"
#include "platform/core/ComponentTypes.h"

using Platform::ComponentTypes;

// The strings have to match the names in the scene data, so renaming a class must leave its string
// alone. A further component that scenes refer to by name needs its own entry here.
void SoldiersModule::RegisterTypes() {
    ComponentTypes::Register<SpawnManager>("SpawnManager");
    ComponentTypes::Register<SoldierMovement>("SoldierMovement");
    ComponentTypes::Register<Ally>("Ally");
    ComponentTypes::Register<Enemy>("Enemy");
    ComponentTypes::Register<Formation>("Formation");
    ComponentTypes::Register<MeleeAttack>("MeleeAttack");
    ComponentTypes::Register<Health>("Health");
    ComponentTypes::Register<AnimatorEventReceiver>("AnimatorEventReceiver");
    ComponentTypes::Register<EnemyBoss>("EnemyBoss");
    ComponentTypes::Register<Patrol>("Patrol");
    ComponentTypes::Register<TriggerRemover>("TriggerRemover");
}
