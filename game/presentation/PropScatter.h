#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

// Scatters scenery (trees, rocks, bushes) cloned from templates over a rectangle of ground, keeping a
// lane along z clear for the soldiers and the road. The layout comes from its own seed, so that it is the
// same in every run and takes no draw from the game's random numbers.
class PropScatter : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;
    void OnStart() override;

private:
    std::vector<Platform::TemplateRef> _templates;
    int _count = 0;
    // The ground rectangle (x and z of the corners) and the half-width of the lane kept clear around x 0.
    glm::vec2 _areaMin{0};
    glm::vec2 _areaMax{0};
    float _laneHalfWidth = 0;
    std::uint32_t _seed = 1;
    float _scaleMin = 1;
    float _scaleMax = 1;
};
