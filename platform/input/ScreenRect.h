#pragma once

#include <glm/glm.hpp>

namespace Platform {

// An axis-aligned rectangle in screen pixels (y up): its lower-left corner, width and height. Screen-space
// UI lays out in these too.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // Edges count as inside, so that neighbouring rectangles leave no gap.
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    static ScreenRect FromMinMax(glm::vec2 min, glm::vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    bool operator==(const ScreenRect&) const = default;
};

}  // namespace Platform
