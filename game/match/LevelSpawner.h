#pragma once

#include <memory>

#include "platform/async/Task.h"

struct LevelDefinition;

// What the match asks of the level's spawner, which the soldiers' folder holds above it: the level's
// set-up, and whether every soldier of the level is out.
class LevelSpawner {
public:
    virtual ~LevelSpawner() = default;
    // The level set-up, run once per scene by the game manager, which waits for it to finish.
    virtual Platform::Routine SetupLevel(std::shared_ptr<LevelDefinition> level) = 0;
    // No ally and no enemy left to spawn.
    virtual bool AllSoldierSpawned() const = 0;
};
