#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/match/GameSettings.h"
#include "game/match/LevelDefinition.h"

// The campaign as the tools read it from an assets folder: the levels of the game manager's list in the
// main scene, in play order, and the settings asset of its registry.
struct Campaign {
    std::vector<std::shared_ptr<LevelDefinition>> levels;
    std::shared_ptr<GameSettings> settings;

    // Empty after setting `error` to one line naming the file and what is wrong.
    static std::optional<Campaign> Read(const std::string& assets, std::string& error);
};
