/*
 * Turns the JSON of an animator controller into an asset whose names are resolved to indices, or
 * refuses it. The Reflect methods tie the keys to members; Check then goes through parameters,
 * clips and layers in turn, writing what it derives back into the asset as it tests. Layers come
 * last because their states, speeds and conditions look up clips and parameters by name. A failed
 * check ends the rest, so the asset is fully resolved only when Check returns true.
 */
#include "platform/animation/AnimatorControllerAsset.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/animation/AnimationController.h"
#include "platform/animation/FieldChecks.h"
#include "platform/data/Fields.h"

namespace Platform {

namespace {

using Asset = AnimatorControllerAsset;
constexpr auto FailAt = &FieldChecks::FailAt;

template <class T>
int IndexOf(const std::vector<T>& items, std::string_view name) {
    // The first match wins, so of two items with one name the earlier index comes back; CheckName
    // builds on this to find duplicates.
    auto found =
        std::find_if(items.begin(), items.end(), [name](const T& item) { return item.name == name; });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// A name must be given and be the only one of its kind in its list.
template <class T>
bool CheckName(const std::vector<T>& items, const T& item, std::string_view what, FieldContext& context) {
    if (item.name.empty()) return FailAt(context, "name", fmt::format("a {} needs a name", what));
    // This compares addresses, so `item` must be the element of `items` itself and not a copy.
    // With the names Run, Walk, Run, the first Run finds itself at index 0 and passes; the last
    // also finds index 0, a different element, and is refused.
    if (&items[IndexOf(items, item.name)] != &item)
        return FailAt(context, "name", fmt::format("a second {} named '{}'", what, item.name));
    return true;
}

template <class T>
bool ReadsAs(const nlohmann::json& value, FieldContext& context) {
    // The number read is thrown away; only whether the codec accepts the value counts.
    T number;
    return FieldCodec<T>::Read(value, number, context);
}

bool CheckDefault(const Asset::Parameter& parameter, FieldContext& context) {
    const nlohmann::json& value = parameter.defaultValue;
    // A json value is null until something is assigned to it, so a parameter that gives no
    // "default" passes here.
    if (value.is_null()) return true;
    bool fits = false;
    switch (parameter.type) {
        case AnimatorParameterType::Float:
            // Whole numbers count as well: both 1 and 1.5 fit a Float.
            fits = value.is_number();
            break;
        case AnimatorParameterType::Int:
            // Decided by how the number is stored, not by its value: 3 fits an Int, while 3.0 is
            // parsed as floating point and is refused.
            fits = value.is_number_integer();
            break;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            fits = value.is_boolean();
            break;
    }
    if (!fits)
        return FailAt(context, "default",
                      fmt::format("not a value for a {} parameter", NameOf(parameter.type)));
    // The number must also fit: the parameters narrow it to float or int, undefined beyond their range.
    FieldContext::FieldScope scope(context, "default");
    if (parameter.type == AnimatorParameterType::Float) return ReadsAs<float>(value, context);
    if (parameter.type == AnimatorParameterType::Int) return ReadsAs<int>(value, context);
    return true;
}

bool CheckParameters(Asset& asset, FieldContext& context) {
    return FieldChecks::Each(asset.parameters, "parameters", context, [&](Asset::Parameter& parameter) {
        if (!CheckName(asset.parameters, parameter, "parameter", context)) return false;
        // Ids are set in list order, so an earlier parameter with the same id is a clash of hashes.
        parameter.id = AnimationController::ParameterId(parameter.name);
        // The id was set just above, so the search finds this parameter at the latest and the
        // index cannot be -1. Equal names were already refused, so finding another element means
        // two different names share an id.
        const Asset::Parameter& first = asset.parameters[asset.ParameterIndex(parameter.id)];
        if (&first != &parameter) {
            return FailAt(
                context, "name",
                fmt::format("'{}' has the same id as '{}': rename one", parameter.name, first.name));
        }
        return CheckDefault(parameter, context);
    });
}

// Gives each distinct pair of path and property one index, in the order the curves first name it,
// so clips that animate the same property share a channel.
void CollectChannels(Asset& asset) {
    for (AnimationClip& clip : asset.clips) {
        for (AnimationClip::Curve& curve : clip.curves) {
            auto same = [&curve](const Asset::Channel& channel) {
                return channel.path == curve.path && channel.property == curve.property;
            };
            auto found = std::find_if(asset.channels.begin(), asset.channels.end(), same);
            // For a new pair `found` is the end, so the difference is the current size, which is
            // the index the push below will give it: 2 when two channels exist. It is taken before
            // the push, which may move the storage and leave `found` invalid.
            curve.channel = static_cast<int>(found - asset.channels.begin());
            if (found == asset.channels.end()) asset.channels.push_back({curve.path, curve.property});
        }
    }
    // A second pass, because a clip's undriven channels are known only once the curves of every
    // clip are in. If one clip drives channels 0 and 1 and the next 1 and 2, the first is left
    // with 2 undriven and the second with 0.
    for (AnimationClip& clip : asset.clips) {
        clip.undriven.clear();
        for (int channel = 0; channel < static_cast<int>(asset.channels.size()); ++channel) {
            auto drives = [channel](const AnimationClip::Curve& curve) { return curve.channel == channel; };
            if (std::none_of(clip.curves.begin(), clip.curves.end(), drives))
                clip.undriven.push_back(channel);
        }
        for (auto curve = clip.curves.begin(); curve != clip.curves.end(); ++curve) {
            auto same = [&curve](const AnimationClip::Curve& later) {
                return later.channel == curve->channel;
            };
            // The search starts after the curve itself, so of several curves on one channel the
            // last stays unmarked: channels 0, 1, 0 give true, false, false. For the last curve
            // the range is empty and the result false.
            curve->overridden = std::any_of(curve + 1, clip.curves.end(), same);
        }
    }
}

bool CheckClips(Asset& asset, FieldContext& context) {
    bool checked = FieldChecks::Each(asset.clips, "clips", context, [&](AnimationClip& clip) {
        return CheckName(asset.clips, clip, "clip", context) && clip.Check(context);
    });
    // Channels are built only from clips that all passed, and before the layers are checked.
    if (checked) CollectChannels(asset);
    return checked;
}

bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using Mode = AnimatorConditionMode;
    switch (type) {
        case AnimatorParameterType::Bool:
            return mode == Mode::If || mode == Mode::IfNot;
        case AnimatorParameterType::Trigger:
            return mode == Mode::If;
        case AnimatorParameterType::Float:
            return mode == Mode::Greater || mode == Mode::Less;
        case AnimatorParameterType::Int:
            // An Int takes the four comparing modes; a Float has only Greater and Less, with no
            // test for equality.
            return mode != Mode::If && mode != Mode::IfNot;
    }
    return false;
}

bool CheckCondition(const Asset& asset, Asset::Condition& condition, FieldContext& context) {
    // The index is stored even when it is -1, but then the check fails and the asset is refused.
    condition.parameterIndex = IndexOf(asset.parameters, condition.parameter);
    if (condition.parameterIndex < 0) {
        return FailAt(context, "parameter", fmt::format("no parameter named '{}'", condition.parameter));
    }
    AnimatorParameterType type = asset.parameters[condition.parameterIndex].type;
    if (!ModeFits(condition.mode, type)) {
        return FailAt(context, "mode",
                      fmt::format("'{}' cannot test a {} parameter", NameOf(condition.mode), NameOf(type)));
    }
    return true;
}

bool CheckTransition(const Asset& asset, const Asset::Layer& layer, Asset::Transition& transition,
                     FieldContext& context) {
    // Looked up in this layer alone, so a transition cannot lead into another layer. The target
    // may stand later in the list than the state being checked, since all names have been read by
    // now.
    transition.toIndex = IndexOf(layer.states, transition.to);
    if (transition.toIndex < 0)
        return FailAt(context, "to", fmt::format("no state named '{}' in this layer", transition.to));
    // Zero passes, and so does an exit time above 1; the exit time is tested even when
    // `hasExitTime` is false.
    if (transition.duration < 0) return FailAt(context, "duration", "a duration cannot be negative");
    if (transition.exitTime < 0) return FailAt(context, "exitTime", "an exit time cannot be negative");
    // An empty list of conditions holds trivially, so without an exit time nothing would hold such
    // a transition back.
    if (transition.conditions.empty() && !transition.hasExitTime) {
        return context.Fail("a transition needs a condition or an exit time"), false;
    }
    return FieldChecks::Each(transition.conditions, "conditions", context, [&](Asset::Condition& condition) {
        return CheckCondition(asset, condition, context);
    });
}

bool CheckTransitions(const Asset& asset, const Asset::Layer& layer, std::string_view field,
                      std::vector<Asset::Transition>& transitions, FieldContext& context) {
    return FieldChecks::Each(transitions, field, context, [&](Asset::Transition& transition) {
        return CheckTransition(asset, layer, transition, context);
    });
}

bool CheckState(const Asset& asset, Asset::Layer& layer, Asset::State& state, FieldContext& context) {
    if (!CheckName(layer.states, state, "state", context)) return false;
    // A state without a clip is valid and keeps its `clipIndex` of -1, so code that uses the index
    // must allow for that.
    if (!state.clip.empty()) {
        state.clipIndex = IndexOf(asset.clips, state.clip);
        if (state.clipIndex < 0)
            return FailAt(context, "clip", fmt::format("no clip named '{}'", state.clip));
    }
    if (!state.speedParameter.empty()) {
        state.speedParameterIndex = IndexOf(asset.parameters, state.speedParameter);
        // The test for -1 must come first, as it keeps the type test from indexing outside the
        // list.
        if (state.speedParameterIndex < 0 ||
            asset.parameters[state.speedParameterIndex].type != AnimatorParameterType::Float) {
            return FailAt(context, "speedParameter",
                          fmt::format("no Float parameter named '{}'", state.speedParameter));
        }
    }
    return CheckTransitions(asset, layer, "transitions", state.transitions, context);
}

bool CheckLayer(const Asset& asset, Asset::Layer& layer, FieldContext& context) {
    // `defaultStateIndex` stays 0 when no default is named, which needs a first state to exist.
    if (layer.states.empty()) return FailAt(context, "states", "a layer needs at least one state");
    bool statesChecked = FieldChecks::Each(layer.states, "states", context, [&](Asset::State& state) {
        return CheckState(asset, layer, state, context);
    });
    if (!statesChecked) return false;
    if (!layer.defaultState.empty()) {
        layer.defaultStateIndex = IndexOf(layer.states, layer.defaultState);
        if (layer.defaultStateIndex < 0) {
            return FailAt(context, "defaultState",
                          fmt::format("no state named '{}' in this layer", layer.defaultState));
        }
    }
    if (!CheckTransitions(asset, layer, "anyStateTransitions", layer.anyStateTransitions, context))
        return false;
    auto timed = [](const std::vector<Asset::Transition>& transitions) {
        return std::any_of(transitions.begin(), transitions.end(),
                           [](const Asset::Transition& t) { return t.hasExitTime; });
    };
    // One any-state transition with an exit time marks every state of the layer, since it may
    // leave any of them; otherwise a state is marked only by its own transitions.
    for (Asset::State& state : layer.states)
        state.leavesOnTime = timed(state.transitions) || timed(layer.anyStateTransitions);
    return true;
}

bool CheckLayers(Asset& asset, FieldContext& context) {
    if (asset.layers.empty()) return FailAt(context, "layers", "a controller needs at least one layer");
    return FieldChecks::Each(asset.layers, "layers", context,
                             [&](Asset::Layer& layer) { return CheckLayer(asset, layer, context); });
}

}  // namespace

// The derived `id` is left out here, as are the index members in the structs below, so the data
// has no key that sets them.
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
    fields.Add("curve", curve);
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

// `channels` has no key either; CollectChannels fills it from the clips.
void Asset::Reflect(Fields& fields) {
    fields.Add("parameters", parameters);
    fields.Add("clips", clips);
    fields.Add("layers", layers);
}

bool Asset::Check(FieldContext& context) {
    return CheckParameters(*this, context) && CheckClips(*this, context) && CheckLayers(*this, context);
}

std::shared_ptr<void> Asset::Make(const nlohmann::json& data, FieldContext& context) {
    return Detail::MakeAsset<Asset>(data, context);
}

int Asset::ParameterIndex(int id) const {
    // CheckParameters calls this while ids are still being filled in, and relies on getting the
    // earliest match in list order.
    auto found =
        std::find_if(parameters.begin(), parameters.end(), [id](const Parameter& p) { return p.id == id; });
    return found == parameters.end() ? -1 : static_cast<int>(found - parameters.begin());
}

}  // namespace Platform
