/*
 * Binds the scene-data name "GameManager" to its component class at registration.
 */
#include "game/match/MatchModule.h"

#include "game/match/GameManager.h"
#include "platform/core/ComponentTypes.h"

void MatchModule::RegisterTypes() {
    Platform::ComponentTypes::Register<GameManager>("GameManager");
}
