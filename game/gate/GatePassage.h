#pragma once

#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The opening of a gate in the wall line, for soldiers that walk across that line on their own (the
// final fight's charge): the line runs along x through the gate's object, and the opening spans
// `_halfWidth` to each side of it, minus room for a soldier. Everywhere else on the line stands wall.
class GatePassage : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;
    // Joins the world's list of openings, which InLevel reads instead of walking the scene.
    void OnCreate() override;
    void OnDestroy() override;

    // The openings of the loaded level (active, not being destroyed), in the order they were created. A
    // soldier looks them up once for its charge, not on every step of it.
    static std::vector<Platform::Ref<GatePassage>> InLevel();

    // Where a soldier at `from` should head for on its way to `to`, given the level's openings: `to`
    // itself when the straight way does not cross a gate's wall line or crosses it inside an opening;
    // otherwise a point a little past the line in front of the nearest opening, so that it passes through
    // the gate and not the wall.
    static glm::vec3 Waypoint(std::span<const Platform::Ref<GatePassage>> passages, glm::vec3 from,
                              glm::vec3 to);

private:
    float _halfWidth = 0;
};
