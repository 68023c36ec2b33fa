/*
 * Binds the match components to their type names, needed before scene data can create them.
 */
#include "game/match/MatchModule.h"

#include "game/match/GameManager.h"
#include "game/match/Services.h"
#include "platform/core/ComponentTypes.h"

void MatchModule::RegisterTypes() {
    Platform::ComponentTypes::Register<Services>("Services");
    Platform::ComponentTypes::Register<GameManager>("GameManager");
}
