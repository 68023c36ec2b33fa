#include "game/gate/GatePassage.h"

#include <cmath>
#include <limits>

#include "platform/core/Scenes.h"
#include "platform/data/Fields.h"

void GatePassage::Reflect(Platform::Fields& fields) { fields.Add("_halfWidth", _halfWidth); }

glm::vec3 GatePassage::Waypoint(glm::vec3 from, glm::vec3 to) {
    auto passages = Platform::Scenes::FindAll<GatePassage>();
    if (passages.empty()) return to;
    // Every gate of a level stands on the same wall line.
    float line = passages.front()->Transform().Position().z;
    if ((from.z - line) * (to.z - line) >= 0) return to;
    float crossing = from.x + (to.x - from.x) * (line - from.z) / (to.z - from.z);
    float bestDistance = std::numeric_limits<float>::max();
    float bestX = crossing;
    for (auto& passage : passages) {
        float centre = passage->Transform().Position().x;
        float x = glm::clamp(crossing, centre - passage->_halfWidth, centre + passage->_halfWidth);
        if (x == crossing) return to;
        if (std::abs(x - crossing) < bestDistance) {
            bestDistance = std::abs(x - crossing);
            bestX = x;
        }
    }
    // Past the line, farther than an attacker stops short of its destination, so that it walks through.
    constexpr float BeyondTheLine = 5;
    return {bestX, from.y, line + std::copysign(BeyondTheLine, to.z - line)};
}
