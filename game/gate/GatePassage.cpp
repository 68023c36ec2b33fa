#include "game/gate/GatePassage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/World.h"
#include "platform/data/Fields.h"

namespace {
// The openings that have been created in a world: a whole final fight's charge asks for them at once.
struct Openings : Platform::WorldService {
    explicit Openings(Platform::World&) {}
    std::vector<Platform::Ref<GatePassage>> all;
};
}  // namespace

void GatePassage::Reflect(Platform::Fields& fields) {
    fields.Add("_halfWidth", _halfWidth);
}

void GatePassage::OnCreate() {
    Platform::World::Current().Service<Openings>().all.push_back(Self<GatePassage>());
}

void GatePassage::OnDestroy() {
    std::erase_if(Platform::World::Current().Service<Openings>().all,
                  [this](const auto& passage) { return !passage || passage.Get() == this; });
}

std::vector<Platform::Ref<GatePassage>> GatePassage::InLevel() {
    std::vector<Platform::Ref<GatePassage>> open;
    for (const auto& passage : Platform::World::Current().Service<Openings>().all) {
        if (!passage) continue;
        const auto& object = passage->Object();
        if (object.ActiveInHierarchy() && !object.IsDestroying()) open.push_back(passage);
    }
    return open;
}

glm::vec3 GatePassage::Waypoint(std::span<const Platform::Ref<GatePassage>> passages, glm::vec3 from,
                                glm::vec3 to) {
    auto first =
        std::find_if(passages.begin(), passages.end(), [](const auto& passage) { return bool(passage); });
    if (first == passages.end()) return to;
    // Every gate of a level stands on the same wall line.
    float line = (*first)->Transform().Position().z;
    if ((from.z - line) * (to.z - line) >= 0) return to;
    float crossing = from.x + (to.x - from.x) * (line - from.z) / (to.z - from.z);
    float bestDistance = std::numeric_limits<float>::max();
    float bestX = crossing;
    for (auto& passage : passages) {
        if (!passage) continue;  // gone with its level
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
