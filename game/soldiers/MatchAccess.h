#pragma once

#include "game/match/GameManager.h"
#include "game/match/GameSettings.h"
#include "game/match/Services.h"

// The registry entries every soldier component leans on. The main scene must hold the registry and the
// game manager; the soldiers are never spawned without them. A missing settings asset is reported and
// played on defaults, as the game manager does.
class MatchAccess {
public:
    MatchAccess() = delete;

    static Services& Registry() { return *Services::Instance(); }
    static GameManager& Manager() { return *Registry().GameManager(); }
    static const GameSettings& Settings() { return Services::SettingsOrDefaults(); }
};
