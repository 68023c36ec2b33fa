#pragma once

#include "game/match/SoldierReward.h"

namespace Platform {
class Component;
}

// The death of a soldier of any kind, one code for all: the effect of its kind and cause (from the
// table of SoldierReward) where it stood, and the one report to the game manager.
class SoldierDeath {
public:
    SoldierDeath() = delete;

    // By the gate, the soldier has already been deactivated and destroyed: the effect, then the report.
    // In combat: the report, the effect, then the soldier is deactivated and destroyed.
    static void Die(Platform::Component& soldier, SoldierKind kind, DeathCause cause);
    // Routes the two gate deaths of the soldier's SoldierDeathByGate (when it has one) to Die. The
    // listeners live on the soldier's own object and die with it.
    static void ListenToGate(Platform::Component& soldier, SoldierKind kind);
};
