#pragma once

#include "game/match/GameManager.h"
#include "game/match/GameSettings.h"
#include "game/match/Services.h"

// The registry entries every soldier component leans on. The main scene must hold the registry and the
// game manager; the soldiers are never spawned without them. A missing settings asset is reported and
// played on defaults, as the game manager does. A missing formation is reported by the step that needs
// it, which is then skipped.
class MatchAccess {
public:
    MatchAccess() = delete;

    static Services& Registry() { return *Services::Instance(); }
    static GameManager& Manager() { return *Registry().GameManager(); }
    static const GameSettings& Settings() { return Services::SettingsOrDefaults(); }
    // The formation, or an error line and an empty reference.
    static Platform::Ref<::Formation> Formation() {
        return Services::Require(&Services::Formation, "Formation");
    }
};
