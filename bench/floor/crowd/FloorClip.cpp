/*
 * Turns the JSON curves of an animation clip into arrays of key times and values, then samples
 * them at a given time into a pose. Reading gives each animated path a slot in lists that several
 * clips can share, so one slot means the same path in all of them. Sampling writes through those
 * slots, so the caller's spans must reach each slot the clip uses.
 */
#include "bench/floor/crowd/FloorClip.h"

#include <algorithm>
#include <stdexcept>

namespace {

// A known path gives its existing index and a new one is appended: with slots {hip, arm}, "arm"
// gives 1 and "leg" becomes 2.
int SlotOf(std::vector<std::string>& slots, const std::string& path) {
    auto found = std::find(slots.begin(), slots.end(), path);
    if (found != slots.end()) return static_cast<int>(found - slots.begin());
    slots.push_back(path);
    return static_cast<int>(slots.size()) - 1;
}

glm::vec3 Vector(const nlohmann::json& value) {
    return {value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>()};
}

}  // namespace

FloorClip FloorClip::FromJson(const nlohmann::json& clip, Slots& slots) {
    FloorClip made;
    float lastKey = 0;
    for (const auto& curve : clip.at("curves")) {
        std::string path = curve.at("path").get<std::string>();
        std::string property = curve.at("property").get<std::string>();
        if (property != "position" && property != "rotation")
            throw std::invalid_argument("a soldier's clips animate positions and rotations, not " + property);
        bool rotation = property == "rotation";
        // Only the curve that matches the property asks for a slot; the other holds -1 and is
        // dropped, as asking for both would add the path to the wrong list.
        Curve<glm::vec3> positions{rotation ? -1 : SlotOf(slots.positions, path), {}, {}};
        Curve<glm::quat> rotations{rotation ? SlotOf(slots.rotations, path) : -1, {}, {}};
        for (const auto& key : curve.at("keys")) {
            float time = key.at("time").get<float>();
            lastKey = std::max(lastKey, time);
            glm::vec3 value = Vector(key.at("value"));
            if (rotation) {
                rotations.times.push_back(time);
                rotations.values.push_back(glm::quat(glm::radians(value)));
            } else {
                positions.times.push_back(time);
                positions.values.push_back(value);
            }
        }
        if (rotation) {
            made._rotations.push_back(std::move(rotations));
        } else {
            made._positions.push_back(std::move(positions));
        }
    }
    // Without a stated length, the clip ends at the latest key of its curves.
    made._length = clip.value("length", lastKey);
    return made;
}

template <class Value, class Blend>
Value FloorClip::SampleCurve(const Curve<Value>& curve, float time, Blend blend) {
    // Finds the first key strictly later than `time`, so the blend below divides by a span above
    // zero. Keys at 0, 0.5 and 1 with time 0.6 give after = 2 and a blend of 0.2.
    auto after = std::upper_bound(curve.times.begin(), curve.times.end(), time) - curve.times.begin();
    if (after == 0) return curve.values.front();
    if (after == static_cast<std::ptrdiff_t>(curve.times.size())) return curve.values.back();
    float from = curve.times[after - 1];
    return blend(curve.values[after - 1], curve.values[after], (time - from) / (curve.times[after] - from));
}

void FloorClip::Sample(float time, std::span<glm::vec3> positions, std::span<glm::quat> rotations) const {
    for (const auto& curve : _positions)
        positions[curve.slot] =
            SampleCurve(curve, time, [](glm::vec3 a, glm::vec3 b, float t) { return glm::mix(a, b, t); });
    for (const auto& curve : _rotations)
        rotations[curve.slot] =
            SampleCurve(curve, time, [](glm::quat a, glm::quat b, float t) { return glm::slerp(a, b, t); });
}
