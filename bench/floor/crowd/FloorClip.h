#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

// One clip of a controller asset on flat arrays: each curve's slot in a pose, its keys' times and values.
// A pose is a soldier's animated part values: `positions` then `rotations`, one slot per animated
// (path, property), in the order the clips first name them.
class FloorClip {
public:
    // The animated (path, property) pairs, by slot, of the clips read so far.
    struct Slots {
        std::vector<std::string> positions;
        std::vector<std::string> rotations;
    };
    // A clip of a controller asset's JSON (its "length", its "curves" of position and rotation keys in
    // Euler degrees); curves on new paths take new slots in `slots`.
    static FloorClip FromJson(const nlohmann::json& clip, Slots& slots);

    float Length() const { return _length; }
    // The values at `time`, in [0, length]: held before the first key and after the last, blended
    // between (linearly for positions, spherically for rotations). Slots no curve drives keep theirs.
    void Sample(float time, std::span<glm::vec3> positions, std::span<glm::quat> rotations) const;

private:
    template <class Value>
    struct Curve {
        int slot;
        std::vector<float> times;  // ascending
        std::vector<Value> values;
    };
    template <class Value, class Blend>
    static Value SampleCurve(const Curve<Value>& curve, float time, Blend blend);

    float _length = 0;
    std::vector<Curve<glm::vec3>> _positions;
    std::vector<Curve<glm::quat>> _rotations;
};
