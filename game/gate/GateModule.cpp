/*
 * Fills the platform's component registry with one call per class and keeps no state of its own.
 */
#include "game/gate/GateModule.h"

#include "game/gate/Gate.h"
#include "game/gate/GatePassage.h"
#include "game/gate/InputManager.h"
#include "game/gate/SoldierDeathByGate.h"
#include "game/gate/TutorialManager.h"
#include "game/gate/TutorialRegion.h"
#include "platform/core/ComponentTypes.h"

void GateModule::RegisterTypes() {
    // The names are separate literals, so renaming a class does not change the name that scene
    // data has to use.
    Platform::ComponentTypes::Register<Gate>("Gate");
    Platform::ComponentTypes::Register<GatePassage>("GatePassage");
    Platform::ComponentTypes::Register<InputManager>("InputManager");
    Platform::ComponentTypes::Register<SoldierDeathByGate>("SoldierDeathByGate");
    Platform::ComponentTypes::Register<TutorialManager>("TutorialManager");
    Platform::ComponentTypes::Register<TutorialRegion>("TutorialRegion");
}
