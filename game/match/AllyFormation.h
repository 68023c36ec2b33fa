#pragma once

#include <vector>

#include "platform/core/Ref.h"

class Ally;
class EnemyBoss;

// What the match asks of the formation, which the soldiers' folder holds above it: who stands in it, to
// let go of a dead ally, and to send everyone against the boss.
class AllyFormation {
public:
    virtual ~AllyFormation() = default;
    // In joining order.
    virtual const std::vector<Platform::Ref<Ally>>& Allies() const = 0;
    // Removes the ally when held; the allies behind it close up.
    virtual void RemoveAlly(Ally& ally) = 0;
    // Turns every ally against the boss, then empties the list.
    virtual void FinalFight(EnemyBoss& enemyBoss) = 0;
};
