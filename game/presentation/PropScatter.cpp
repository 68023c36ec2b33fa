/*
 * Clones a fixed number of props at seeded random places, turns and sizes when the component
 * starts, and does nothing without templates.
 */
#include "game/presentation/PropScatter.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scenes.h"
#include "platform/data/Fields.h"
#include "platform/random/SeededRandom.h"

void PropScatter::Reflect(Platform::Fields& fields) {
    fields.Add("_templates", _templates);
    fields.Add("_count", _count);
    fields.Add("_areaMin", _areaMin);
    fields.Add("_areaMax", _areaMax);
    fields.Add("_laneHalfWidth", _laneHalfWidth);
    fields.Add("_seed", _seed);
    fields.Add("_scaleMin", _scaleMin);
    fields.Add("_scaleMax", _scaleMax);
}

void PropScatter::OnStart() {
    if (_templates.empty()) return;
    Platform::SeededRandom random(_seed);
    for (int i = 0; i < _count; ++i) {
        const auto& source =
            _templates[static_cast<std::size_t>(random.Next(0, static_cast<int>(_templates.size())))];
        // The areas are 2D, so their y is the world's z; props stand at height 0.
        glm::vec3 at(random.Range(_areaMin.x, _areaMax.x), 0, random.Range(_areaMin.y, _areaMax.y));
        float turn = random.Range(0, 360);
        float scale = random.Range(_scaleMin, _scaleMax);
        // Props in the lane are pushed out to its side rather than dropped, so the count holds.
        if (std::abs(at.x) < _laneHalfWidth)
            at.x = std::copysign(_laneHalfWidth + std::abs(at.x), at.x == 0 ? 1.0f : at.x);
        // With a half-width of 3, an x of -1 has become -4 and an x of 0 has become 3. All draws
        // are done by now, so a failed clone does not shift the props after it.
        auto prop =
            Platform::Scenes::Clone(source, at, glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)));
        // Multiplies the template's own scale, so its proportions are kept.
        if (prop) prop->Transform().SetLocalScale(prop->Transform().LocalScale() * scale);
    }
}
