/*
 * Fills, tests and resets a controller's parameter values. AppendDefaults writes one value per
 * parameter in the asset's order, so a condition's parameterIndex finds both the parameter's type
 * and its live value. AllHold only reads the values; ConsumeTriggers changes them, so it belongs
 * after the test, once the transition is taken.
 */
#include "platform/animation/AnimatorParameters.h"

namespace Platform {

void AnimatorParameters::AppendDefaults(const AnimatorControllerAsset& asset, std::vector<Value>& values) {
    for (const auto& parameter : asset.parameters) {
        Value value;
        const nlohmann::json& initial = parameter.defaultValue;
        // An integer default fills both number fields: 3 gives 3.0 and 3, while 2.5 leaves
        // intValue at 0. A missing or mismatched default keeps zero or false.
        if (initial.is_number()) value.floatValue = initial.get<float>();
        if (initial.is_number_integer()) value.intValue = initial.get<int>();
        if (initial.is_boolean()) value.boolValue = initial.get<bool>();
        values.push_back(value);
    }
}

bool AnimatorParameters::Holds(const AnimatorControllerAsset::Condition& condition) const {
    const Value& value = _values[condition.parameterIndex];
    bool isFloat = _asset->parameters[condition.parameterIndex].type == AnimatorParameterType::Float;
    float number = isFloat ? value.floatValue : static_cast<float>(value.intValue);
    switch (condition.mode) {
        case AnimatorConditionMode::If:
            return value.boolValue;
        case AnimatorConditionMode::IfNot:
            return !value.boolValue;
        case AnimatorConditionMode::Greater:
            return number > condition.threshold;
        case AnimatorConditionMode::Less:
            return number < condition.threshold;
        case AnimatorConditionMode::Equals:
            return number == condition.threshold;
        case AnimatorConditionMode::NotEqual:
            return number != condition.threshold;
    }
    return false;
}

// An empty list holds.
bool AnimatorParameters::AllHold(const std::vector<AnimatorControllerAsset::Condition>& conditions) const {
    for (const auto& condition : conditions) {
        if (!Holds(condition)) return false;
    }
    return true;
}

void AnimatorParameters::ConsumeTriggers(const AnimatorControllerAsset::Transition& transition) const {
    for (const auto& condition : transition.conditions) {
        if (_asset->parameters[condition.parameterIndex].type == AnimatorParameterType::Trigger) {
            // Going through Set counts a change only if the trigger was set, so a trigger tested
            // twice counts once.
            Set(condition.parameterIndex, &Value::boolValue, false);
        }
    }
}

}  // namespace Platform
