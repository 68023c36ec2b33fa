#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorConditionMode.h"
#include "platform/animation/AnimatorParameterType.h"
#include "platform/animation/TransitionCurve.h"
#include "platform/data/Fields.h"

namespace Platform {

class Fields;

// A controller asset (assets/animation/*.json): parameters, clips and layers of states with
// transitions. The shape, with every key but the names optional:
//   {"parameters": [{"name": "open", "type": "Bool", "default": false}],
//    "clips": [ ...AnimationClip... ],
//    "layers": [{"name": "Base", "weight": 1, "defaultState": "Close",
//                "states": [{"name": "Close", "clip": "Closed", "loop": true, "speed": 1,
//                            "speedParameter": "", "transitions": [
//                              {"to": "Open", "conditions": [{"parameter": "open", "mode": "If"}],
//                               "hasExitTime": false, "exitTime": 1, "duration": 0.4,
//                               "interruptible": false}]}],
//                "anyStateTransitions": [ ...transitions... ]}]}
// Reading checks every name it refers to; a bad asset is refused with one line naming the file and the
// field. The checked asset carries the resolved indices (`...Index` members), never read from data.
struct AnimatorControllerAsset {
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        nlohmann::json defaultValue;  // "default": a number, or true/false for a bool or trigger
        int id = 0;                   // AnimationController::ParameterId(name)

        void Reflect(Fields& fields);
    };
    struct Condition {
        std::string parameter;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0;
        int parameterIndex = -1;

        void Reflect(Fields& fields);
    };
    // Taken when every condition holds and, with `hasExitTime`, once the source state's normalized time
    // has reached `exitTime`. The two states blend for `duration` seconds, along `curve`. An interruptible
    // transition gives way to a transition out of its destination (or an any-state one) that may be taken:
    // the pose blends on from where it had reached, and the interrupted destination becomes the (frozen)
    // current state.
    struct Transition {
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
        float duration = 0.25f;
        TransitionCurve curve = TransitionCurve::Linear;
        bool interruptible = false;
        int toIndex = -1;

        void Reflect(Fields& fields);
    };
    // Plays a clip (or nothing when `clip` is empty) at `speed`, times the float parameter
    // `speedParameter` when one is named. A looping state wraps its clip; another holds its last pose.
    struct State {
        std::string name;
        std::string clip;
        bool loop = true;
        float speed = 1;
        std::string speedParameter;
        std::vector<Transition> transitions;
        int clipIndex = -1;
        int speedParameterIndex = -1;
        // A transition that may leave it (its own or an any-state one) waits on an exit time: whether one
        // may be taken changes with time, not only with the parameters. Set once the asset is checked.
        bool leavesOnTime = false;

        void Reflect(Fields& fields);
    };
    // Layers apply in order; each one's pose overrides the layers below it by `weight` (the first layer
    // always counts fully) on the properties its clips animate.
    struct Layer {
        std::string name;
        float weight = 1;
        std::string defaultState;  // empty: the first state
        std::vector<State> states;
        std::vector<Transition> anyStateTransitions;  // tried before the current state's own, never to itself
        int defaultStateIndex = 0;

        void Reflect(Fields& fields);
    };
    // A transform property that some clip animates, by path below the controller's object.
    struct Channel {
        std::string path;
        AnimatedProperty property = AnimatedProperty::Position;
    };

    std::vector<Parameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<Layer> layers;
    std::vector<Channel> channels;  // every (path, property) of the clips' curves, once; not read from data

    void Reflect(Fields& fields);

    // Checks names and values beyond their types (called after reading); false after reporting the
    // first fault to `context`.
    bool Check(FieldContext& context);
    // Reads and checks an asset file's data; nullptr after reporting the first fault to `context`.
    static std::shared_ptr<void> Make(const nlohmann::json& data, FieldContext& context);
    // The index of the parameter with this id, or -1.
    int ParameterIndex(int id) const;
};

}  // namespace Platform
