#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/animation/AnimatedProperty.h"
#include "platform/animation/AnimatedValue.h"
#include "platform/animation/RotationArc.h"

namespace Platform {

class Fields;
class FieldContext;

// Key-framed curves on the transforms below a controller, and events at given times. Written in a
// controller asset as
//   {"name": "Open", "length": 0.5,
//    "curves": [{"path": "DoorLeft", "property": "rotation",
//                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, -90, 0]}]}],
//    "events": [{"time": 0.4, "function": "AnimationEventReceived", "stringParameter": "AttackImpactEvent"}]}
// A path is a slash-separated chain of child names below the controller's object ("" is the object
// itself). Key values are [x, y, z] (Euler degrees for a rotation) or, for "active", true or false.
// An absent "length" is the time of the last key or event.
struct AnimationClip {
    struct Key {
        float time = 0;
        nlohmann::json value;
        AnimatedValue decoded;  // `value` once the asset is checked
        RotationArc toNext;     // a rotation's arc to the next key's, once the asset is checked

        void Reflect(Fields& fields);
    };
    struct Curve {
        std::string path;
        AnimatedProperty property = AnimatedProperty::Position;
        std::vector<Key> keys;    // ascending times, at least one
        int channel = -1;         // index in the controller asset's channels
        bool overridden = false;  // a later curve of the same clip drives the same channel

        // The value at `time`: held before the first key and after the last, interpolated between (an active
        // flag keeps a key's value until the next key).
        AnimatedValue Sample(float time) const;
        void Reflect(Fields& fields);

    private:
        // The first key later than `time`: the first key before it, the end after the last. Curves have a
        // few keys: a walk from the front finds it sooner than halving.
        const Key* KeyAfter(float time) const;
        glm::quat SampleRotation(float time) const;
        glm::vec3 SampleVector(float time) const;
    };
    // At `time` the controller calls the operation `function` (found through Reflect) on every component
    // of its object that has one, with an AnimationEvent carrying `stringParameter`.
    struct Event {
        float time = 0;
        std::string function;
        std::string stringParameter;

        void Reflect(Fields& fields);
    };

    std::string name;
    float length = 0;  // seconds of one pass; 0 in data: derived from the keys and events
    std::vector<Curve> curves;
    std::vector<Event> events;
    std::vector<int> undriven;  // the controller asset's channels that no curve of this clip animates

    void Reflect(Fields& fields);
    // Decodes the keys and derives the length; false after reporting the first fault to `context`.
    bool Check(FieldContext& context);
};

}  // namespace Platform
