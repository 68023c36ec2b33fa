#pragma once

#include "game/match/GameManager.h"
#include "game/match/GameSettings.h"
#include "game/match/Services.h"

// The registry entries every soldier component leans on. The main scene must hold the registry, the
// game manager and the settings asset; the soldiers are never spawned without them.
class MatchAccess {
public:
    MatchAccess() = delete;

    static Services& Registry() { return *Services::Instance(); }
    static GameManager& Manager() { return *Registry().GameManager(); }
    static const GameSettings& Settings() { return *Registry().GameSettings(); }
};
