#pragma once

#include <cstdint>
#include <vector>

#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/core/SmallArrayAllocator.h"

namespace Platform {

// The live values of a controller asset's parameters, in the asset's order.
class AnimatorParameters {
public:
    struct Value {
        float floatValue = 0;
        int intValue = 0;
        bool boolValue = false;  // bools and triggers
    };

    AnimatorParameters() = default;
    // Every parameter at its default.
    explicit AnimatorParameters(const AnimatorControllerAsset& asset);

    const Value& At(int index) const { return _values[index]; }
    // Sets one field of a value (&Value::floatValue, say), counting the change when there is one.
    template <class T>
    void Set(int index, T Value::*field, T value) {
        T& current = _values[index].*field;
        if (current == value) return;
        current = value;
        ++_version;
    }
    // Counts the changes of every value: a layer that found no transition to take need not look again
    // while the count and its state stay.
    std::uint64_t Version() const { return _version; }
    bool Holds(const AnimatorControllerAsset::Condition& condition) const;
    bool AllHold(const std::vector<AnimatorControllerAsset::Condition>& conditions) const;
    // Resets the triggers that the transition tests: taking it uses them up.
    void ConsumeTriggers(const AnimatorControllerAsset::Transition& transition);

private:
    const AnimatorControllerAsset* _asset = nullptr;         // owned by the controller that owns this
    std::vector<Value, SmallArrayAllocator<Value>> _values;  // read by every frame's transitions
    std::uint64_t _version = 0;
};

}  // namespace Platform
