#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace Platform {

// A Catmull-Rom spline through a list of points, walked by arc length so that equal steps of the
// fraction cover equal distances. The curve is kept as a fine table of points along it with their arc
// lengths; between two of them it goes straight, so the pace is even to within rounding. Repeated
// neighbouring points are merged (a zero-length piece would make the curve swing out), and the end points are
// repeated as the end controls, so the curve starts at the first point, passes through every point in order
// and ends at the last.
class CatmullRomPath {
public:
    // `points` must not be empty.
    explicit CatmullRomPath(std::vector<glm::vec3> points);

    float Length() const { return _lengths.back(); }
    // The point at `fraction` (0 to 1, clamped) of the path's length.
    glm::vec3 At(float fraction) const;

private:
    // Points along the curve, the first point included, and the arc length at each.
    std::vector<glm::vec3> _samples;
    std::vector<float> _lengths;
};

}  // namespace Platform
