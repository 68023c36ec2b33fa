#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/animation/AnimatorControllerAsset.h"

namespace Platform {

// The live values of a controller asset's parameters, in the asset's order: a view of one controller's
// values and change count, which the AnimationSystem keeps with every other controller's.
class AnimatorParameters {
public:
    struct Value {
        float floatValue = 0;
        int intValue = 0;
        bool boolValue = false;  // bools and triggers
    };

    // Appends every parameter of `asset` at its default.
    static void AppendDefaults(const AnimatorControllerAsset& asset, std::vector<Value>& values);

    // `values` holds one value per parameter of `asset`.
    AnimatorParameters(const AnimatorControllerAsset& asset, std::span<Value> values, std::uint64_t& version)
        : _asset(&asset), _values(values), _version(&version) {}

    const Value& At(int index) const { return _values[index]; }
    // Sets one field of a value (&Value::floatValue, say), counting the change when there is one.
    template <class T>
    void Set(int index, T Value::*field, T value) const {
        T& current = _values[index].*field;
        if (current == value) return;
        current = value;
        ++*_version;
    }
    // Counts the changes of every value: a layer that found no transition to take need not look again
    // while the count and its state stay.
    std::uint64_t Version() const { return *_version; }
    bool Holds(const AnimatorControllerAsset::Condition& condition) const;
    bool AllHold(const std::vector<AnimatorControllerAsset::Condition>& conditions) const;
    // Resets the triggers that the transition tests: taking it uses them up.
    void ConsumeTriggers(const AnimatorControllerAsset::Transition& transition) const;

private:
    const AnimatorControllerAsset* _asset;
    std::span<Value> _values;
    std::uint64_t* _version;
};

}  // namespace Platform
