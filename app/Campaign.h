#pragma once

#include <optional>
#include <string>
#include <vector>

// The campaign as the tools find it in an assets folder's main scene: the files of the game manager's
// level list, in play order, and the settings asset of its registry. Nothing else is read.
struct Campaign {
    std::vector<std::string> levels;
    std::string settings;

    // Empty after setting `error` to one line naming the file and what is wrong.
    static std::optional<Campaign> Read(const std::string& assets, std::string& error);
};
