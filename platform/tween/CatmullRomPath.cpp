#include "platform/tween/CatmullRomPath.h"

#include <algorithm>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/spline.hpp>

namespace Platform {

namespace {

// Chords per curve piece in the arc-length table: enough that speed along a piece varies by well under
// one percent for the gentle curves of a level.
constexpr int SamplesPerPiece = 32;

}  // namespace

CatmullRomPath::CatmullRomPath(std::vector<glm::vec3> points) {
    points.erase(std::unique(points.begin(), points.end()), points.end());
    _controls.push_back(points.front());
    _controls.insert(_controls.end(), points.begin(), points.end());
    _controls.push_back(points.back());

    _lengths.push_back(0.0f);
    int pieces = static_cast<int>(_controls.size()) - 3;
    glm::vec3 previous = _controls[1];
    for (int piece = 0; piece < pieces; ++piece) {
        for (int sample = 1; sample <= SamplesPerPiece; ++sample) {
            glm::vec3 point = OnPiece(piece, static_cast<float>(sample) / SamplesPerPiece);
            _lengths.push_back(_lengths.back() + glm::length(point - previous));
            previous = point;
        }
    }
}

glm::vec3 CatmullRomPath::At(float fraction) const {
    if (_lengths.size() < 2) return _controls[1];  // one point: nowhere to go
    float distance = std::clamp(fraction, 0.0f, 1.0f) * Length();
    auto after = std::upper_bound(_lengths.begin(), _lengths.end(), distance);
    int chord = std::clamp(static_cast<int>(after - _lengths.begin()) - 1, 0, static_cast<int>(_lengths.size()) - 2);
    float chordLength = _lengths[chord + 1] - _lengths[chord];
    float withinChord = chordLength > 0.0f ? (distance - _lengths[chord]) / chordLength : 0.0f;
    // From the sample position back to a piece and the curve parameter on it.
    float samples = static_cast<float>(chord) + withinChord;
    int piece = std::min(chord / SamplesPerPiece, static_cast<int>(_controls.size()) - 4);
    return OnPiece(piece, samples / SamplesPerPiece - static_cast<float>(piece));
}

glm::vec3 CatmullRomPath::OnPiece(int piece, float t) const {
    return glm::catmullRom(_controls[piece], _controls[piece + 1], _controls[piece + 2], _controls[piece + 3], t);
}

}  // namespace Platform
