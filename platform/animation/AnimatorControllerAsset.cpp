#include "platform/animation/AnimatorControllerAsset.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/animation/AnimationController.h"
#include "platform/animation/FailAt.h"
#include "platform/data/Fields.h"

namespace Platform {

namespace {

using Asset = AnimatorControllerAsset;
using Scope = FieldContext::FieldScope;

template <class T>
int IndexOf(const std::vector<T>& items, std::string_view name) {
    auto found = std::find_if(items.begin(), items.end(), [name](const T& item) { return item.name == name; });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// Names must be given and be unique within their list.
template <class T>
bool CheckNames(const std::vector<T>& items, std::string_view what, FieldContext& context) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        Scope scope(context, i);
        if (items[i].name.empty()) return FailAt(context, "name", fmt::format("a {} needs a name", what));
        if (IndexOf(items, items[i].name) != static_cast<int>(i)) {
            return FailAt(context, "name", fmt::format("a second {} named '{}'", what, items[i].name));
        }
    }
    return true;
}

bool CheckDefault(Asset::Parameter& parameter, FieldContext& context) {
    const nlohmann::json& value = parameter.defaultValue;
    if (value.is_null()) return true;
    bool fits = false;
    switch (parameter.type) {
        case AnimatorParameterType::Float: fits = value.is_number(); break;
        case AnimatorParameterType::Int: fits = value.is_number_integer(); break;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger: fits = value.is_boolean(); break;
    }
    if (fits) return true;
    return FailAt(context, "default", fmt::format("not a value for a {} parameter", NameOf(parameter.type)));
}

bool CheckParameters(Asset& asset, FieldContext& context) {
    Scope scope(context, "parameters");
    if (!CheckNames(asset.parameters, "parameter", context)) return false;
    for (std::size_t i = 0; i < asset.parameters.size(); ++i) {
        Scope itemScope(context, i);
        Asset::Parameter& parameter = asset.parameters[i];
        parameter.id = AnimationController::ParameterId(parameter.name);
        int same = asset.ParameterIndex(parameter.id);
        if (same != static_cast<int>(i)) {
            return FailAt(context, "name", fmt::format("'{}' has the same id as '{}': rename one", parameter.name,
                                                       asset.parameters[same].name));
        }
        if (!CheckDefault(parameter, context)) return false;
    }
    return true;
}

void CollectChannels(Asset& asset) {
    for (AnimationClip& clip : asset.clips) {
        for (AnimationClip::Curve& curve : clip.curves) {
            auto same = [&curve](const Asset::Channel& channel) {
                return channel.path == curve.path && channel.property == curve.property;
            };
            auto found = std::find_if(asset.channels.begin(), asset.channels.end(), same);
            curve.channel = static_cast<int>(found - asset.channels.begin());
            if (found == asset.channels.end()) asset.channels.push_back({curve.path, curve.property});
        }
    }
}

bool CheckClips(Asset& asset, FieldContext& context) {
    Scope scope(context, "clips");
    if (!CheckNames(asset.clips, "clip", context)) return false;
    for (std::size_t i = 0; i < asset.clips.size(); ++i) {
        Scope itemScope(context, i);
        if (!asset.clips[i].Check(context)) return false;
    }
    CollectChannels(asset);
    return true;
}

bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using Mode = AnimatorConditionMode;
    switch (type) {
        case AnimatorParameterType::Bool: return mode == Mode::If || mode == Mode::IfNot;
        case AnimatorParameterType::Trigger: return mode == Mode::If;
        case AnimatorParameterType::Float: return mode == Mode::Greater || mode == Mode::Less;
        case AnimatorParameterType::Int: return mode != Mode::If && mode != Mode::IfNot;
    }
    return false;
}

bool CheckCondition(const Asset& asset, Asset::Condition& condition, FieldContext& context) {
    condition.parameterIndex = IndexOf(asset.parameters, condition.parameter);
    if (condition.parameterIndex < 0) {
        return FailAt(context, "parameter", fmt::format("no parameter named '{}'", condition.parameter));
    }
    AnimatorParameterType type = asset.parameters[condition.parameterIndex].type;
    if (!ModeFits(condition.mode, type)) {
        return FailAt(context, "mode", fmt::format("'{}' cannot test a {} parameter", NameOf(condition.mode), NameOf(type)));
    }
    return true;
}

bool CheckTransition(const Asset& asset, const Asset::Layer& layer, Asset::Transition& transition, FieldContext& context) {
    transition.toIndex = IndexOf(layer.states, transition.to);
    if (transition.toIndex < 0) return FailAt(context, "to", fmt::format("no state named '{}' in this layer", transition.to));
    if (transition.duration < 0) return FailAt(context, "duration", "a duration cannot be negative");
    if (transition.exitTime < 0) return FailAt(context, "exitTime", "an exit time cannot be negative");
    if (transition.conditions.empty() && !transition.hasExitTime) {
        return context.Fail("a transition needs a condition or an exit time"), false;
    }
    Scope scope(context, "conditions");
    for (std::size_t i = 0; i < transition.conditions.size(); ++i) {
        Scope itemScope(context, i);
        if (!CheckCondition(asset, transition.conditions[i], context)) return false;
    }
    return true;
}

bool CheckTransitions(const Asset& asset, const Asset::Layer& layer, std::string_view field,
                      std::vector<Asset::Transition>& transitions, FieldContext& context) {
    Scope scope(context, field);
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        Scope itemScope(context, i);
        if (!CheckTransition(asset, layer, transitions[i], context)) return false;
    }
    return true;
}

bool CheckState(const Asset& asset, const Asset::Layer& layer, Asset::State& state, FieldContext& context) {
    if (!state.clip.empty()) {
        state.clipIndex = IndexOf(asset.clips, state.clip);
        if (state.clipIndex < 0) return FailAt(context, "clip", fmt::format("no clip named '{}'", state.clip));
    }
    if (!state.speedParameter.empty()) {
        state.speedParameterIndex = IndexOf(asset.parameters, state.speedParameter);
        if (state.speedParameterIndex < 0 ||
            asset.parameters[state.speedParameterIndex].type != AnimatorParameterType::Float) {
            return FailAt(context, "speedParameter", fmt::format("no Float parameter named '{}'", state.speedParameter));
        }
    }
    return CheckTransitions(asset, layer, "transitions", state.transitions, context);
}

bool CheckLayer(const Asset& asset, Asset::Layer& layer, FieldContext& context) {
    {
        Scope scope(context, "states");
        if (layer.states.empty()) return context.Fail("a layer needs at least one state"), false;
        if (!CheckNames(layer.states, "state", context)) return false;
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            Scope itemScope(context, i);
            if (!CheckState(asset, layer, layer.states[i], context)) return false;
        }
    }
    if (!layer.defaultState.empty()) {
        layer.defaultStateIndex = IndexOf(layer.states, layer.defaultState);
        if (layer.defaultStateIndex < 0) {
            return FailAt(context, "defaultState", fmt::format("no state named '{}' in this layer", layer.defaultState));
        }
    }
    return CheckTransitions(asset, layer, "anyStateTransitions", layer.anyStateTransitions, context);
}

bool CheckLayers(Asset& asset, FieldContext& context) {
    Scope scope(context, "layers");
    if (asset.layers.empty()) return context.Fail("a controller needs at least one layer"), false;
    for (std::size_t i = 0; i < asset.layers.size(); ++i) {
        Scope itemScope(context, i);
        if (!CheckLayer(asset, asset.layers[i], context)) return false;
    }
    return true;
}

}  // namespace

void Asset::Parameter::Reflect(Fields& fields) {
    fields.Add("name", name);
    fields.Add("type", type);
    fields.Add("default", defaultValue);
}

void Asset::Condition::Reflect(Fields& fields) {
    fields.Add("parameter", parameter);
    fields.Add("mode", mode);
    fields.Add("threshold", threshold);
}

void Asset::Transition::Reflect(Fields& fields) {
    fields.Add("to", to);
    fields.Add("conditions", conditions);
    fields.Add("hasExitTime", hasExitTime);
    fields.Add("exitTime", exitTime);
    fields.Add("duration", duration);
    fields.Add("interruptible", interruptible);
}

void Asset::State::Reflect(Fields& fields) {
    fields.Add("name", name);
    fields.Add("clip", clip);
    fields.Add("loop", loop);
    fields.Add("speed", speed);
    fields.Add("speedParameter", speedParameter);
    fields.Add("transitions", transitions);
}

void Asset::Layer::Reflect(Fields& fields) {
    fields.Add("name", name);
    fields.Add("weight", weight);
    fields.Add("defaultState", defaultState);
    fields.Add("states", states);
    fields.Add("anyStateTransitions", anyStateTransitions);
}

void Asset::Reflect(Fields& fields) {
    fields.Add("parameters", parameters);
    fields.Add("clips", clips);
    fields.Add("layers", layers);
}

std::shared_ptr<void> Asset::Make(const nlohmann::json& data, FieldContext& context) {
    auto asset = std::make_shared<Asset>();
    Fields fields;
    asset->Reflect(fields);
    if (!ReadReflected(data, fields, context)) return nullptr;
    if (!CheckParameters(*asset, context) || !CheckClips(*asset, context) || !CheckLayers(*asset, context)) return nullptr;
    return asset;
}

int Asset::ParameterIndex(int id) const {
    auto found = std::find_if(parameters.begin(), parameters.end(), [id](const Parameter& p) { return p.id == id; });
    return found == parameters.end() ? -1 : static_cast<int>(found - parameters.begin());
}

bool FieldCodec<std::shared_ptr<const Asset>>::Read(const nlohmann::json& value, std::shared_ptr<const Asset>& field,
                                                    FieldContext& context) {
    if (value.is_null()) return field.reset(), true;
    if (!value.is_object() || !value.contains("asset") || !value["asset"].is_string()) {
        return context.Fail("expected {\"asset\": \"path\"}"), false;
    }
    field = std::static_pointer_cast<const Asset>(
        context.LoadAsset(value["asset"].get<std::string>(), typeid(const Asset), Asset::Make));
    return static_cast<bool>(field);
}

}  // namespace Platform
