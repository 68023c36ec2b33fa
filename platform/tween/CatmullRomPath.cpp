#include "platform/tween/CatmullRomPath.h"

#include <algorithm>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/spline.hpp>

namespace Platform {

namespace {

// Table points per curve piece: with pieces a few units long, the straight stretch between two of them
// strays from the curve by well under a thousandth of a unit.
constexpr int SamplesPerPiece = 64;

}  // namespace

CatmullRomPath::CatmullRomPath(std::vector<glm::vec3> points) {
    points.erase(std::unique(points.begin(), points.end()), points.end());
    std::vector<glm::vec3> controls{points.front()};
    controls.insert(controls.end(), points.begin(), points.end());
    controls.push_back(points.back());

    _samples.push_back(points.front());
    _lengths.push_back(0.0f);
    for (std::size_t piece = 0; piece + 3 < controls.size(); ++piece) {
        for (int sample = 1; sample <= SamplesPerPiece; ++sample) {
            float t = static_cast<float>(sample) / SamplesPerPiece;
            glm::vec3 point = glm::catmullRom(controls[piece], controls[piece + 1], controls[piece + 2],
                                              controls[piece + 3], t);
            _lengths.push_back(_lengths.back() + glm::distance(point, _samples.back()));
            _samples.push_back(point);
        }
    }
}

glm::vec3 CatmullRomPath::At(float fraction) const {
    if (_samples.size() == 1) return _samples[0];  // one point: nowhere to go
    float distance = std::clamp(fraction, 0.0f, 1.0f) * Length();
    auto after = std::upper_bound(_lengths.begin(), _lengths.end(), distance);
    std::size_t next = std::clamp<std::size_t>(after - _lengths.begin(), 1, _lengths.size() - 1);
    float stretch = _lengths[next] - _lengths[next - 1];
    float along = stretch > 0.0f ? (distance - _lengths[next - 1]) / stretch : 0.0f;
    return glm::mix(_samples[next - 1], _samples[next], along);
}

}  // namespace Platform
