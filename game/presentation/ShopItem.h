#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "game/presentation/LookSlot.h"

namespace Platform {
class Fields;
}

// One look of the shop. It changes how the player's side looks and nothing of the match.
struct ShopItem {
    // The number under which the store keeps it: never reused for another item.
    std::int32_t Code = 0;
    std::string Name;
    LookSlot Slot = LookSlot::SoldierColor;
    // Coins; 0 for the look every player starts with (one per slot).
    std::int32_t Price = 0;
    // What each slot paints: tunic / sleeves / shield; helmet / - / crest; pennant; flag.
    glm::vec4 Color{1, 1, 1, 1};
    glm::vec4 Trim{1, 1, 1, 1};
    glm::vec4 Accent{1, 1, 1, 1};
    // False for the look of "nothing worn" (no banner).
    bool Visible = true;

    void Reflect(Platform::Fields& fields);
};
