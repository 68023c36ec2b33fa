#include "platform/animation/AnimationClip.h"

#include <algorithm>

#include "platform/animation/FailAt.h"
#include "platform/data/FieldContext.h"
#include "platform/data/Fields.h"

namespace Platform {

namespace {

using Scope = FieldContext::FieldScope;

bool DecodeKey(AnimatedProperty property, AnimationClip::Key& key, FieldContext& context) {
    Scope scope(context, "value");
    if (property == AnimatedProperty::Active) {
        if (!key.value.is_boolean()) return context.Fail("expected true or false"), false;
        key.decoded.active = key.value.get<bool>();
        return true;
    }
    glm::vec3 value;
    if (!Detail::ReadFloats(key.value, &value[0], 3, context)) return false;
    if (property == AnimatedProperty::Rotation) {
        key.decoded.rotation = glm::quat(glm::radians(value));
    } else {
        key.decoded.vector = value;
    }
    return true;
}

bool CheckCurve(AnimationClip::Curve& curve, FieldContext& context) {
    Scope keysScope(context, "keys");
    if (curve.keys.empty()) return context.Fail("a curve needs at least one key"), false;
    for (std::size_t i = 0; i < curve.keys.size(); ++i) {
        Scope keyScope(context, i);
        AnimationClip::Key& key = curve.keys[i];
        if (key.time < 0) return context.Fail("a key's time cannot be negative"), false;
        if (i > 0 && key.time <= curve.keys[i - 1].time) {
            return context.Fail("key times must increase from key to key"), false;
        }
        if (!DecodeKey(curve.property, key, context)) return false;
    }
    return true;
}

}  // namespace

void AnimationClip::Key::Reflect(Fields& fields) {
    fields.Add("time", time);
    fields.Add("value", value);
}

void AnimationClip::Curve::Reflect(Fields& fields) {
    fields.Add("path", path);
    fields.Add("property", property);
    fields.Add("keys", keys);
}

void AnimationClip::Event::Reflect(Fields& fields) {
    fields.Add("time", time);
    fields.Add("function", function);
    fields.Add("stringParameter", stringParameter);
}

void AnimationClip::Reflect(Fields& fields) {
    fields.Add("name", name);
    fields.Add("length", length);
    fields.Add("curves", curves);
    fields.Add("events", events);
}

AnimatedValue AnimationClip::Curve::Sample(float time) const {
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    if (after == keys.begin()) return keys.front().decoded;
    if (after == keys.end()) return keys.back().decoded;
    const Key& before = *(after - 1);
    if (property == AnimatedProperty::Active) return before.decoded;  // a flag steps at its keys
    float t = (time - before.time) / (after->time - before.time);
    return AnimatedValue::Blend(property, before.decoded, after->decoded, t);
}

bool AnimationClip::Check(FieldContext& context) {
    if (name.empty()) return FailAt(context, "name", "a clip needs a name");
    if (length < 0) return FailAt(context, "length", "a clip's length cannot be negative");
    float end = 0;
    {
        Scope curvesScope(context, "curves");
        for (std::size_t i = 0; i < curves.size(); ++i) {
            Scope curveScope(context, i);
            if (!CheckCurve(curves[i], context)) return false;
            end = std::max(end, curves[i].keys.back().time);
        }
    }
    {
        Scope eventsScope(context, "events");
        for (std::size_t i = 0; i < events.size(); ++i) {
            Scope eventScope(context, i);
            if (events[i].function.empty()) return FailAt(context, "function", "an event needs a function");
            if (events[i].time < 0) return FailAt(context, "time", "an event's time cannot be negative");
            if (length > 0 && events[i].time > length) {
                return FailAt(context, "time", "the event comes after the end of the clip");
            }
            end = std::max(end, events[i].time);
        }
    }
    if (length == 0) length = end;
    if (length <= 0) return context.Fail("a clip needs a length above 0: give \"length\" or a key or event later than 0"), false;
    return true;
}

}  // namespace Platform
