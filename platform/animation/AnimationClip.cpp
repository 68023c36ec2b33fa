/*
 * Turns a clip's raw fields into decoded keys and samples them at a given time. Reflect names the
 * fields; Check then decodes every key, prepares the arcs between rotation keys and settles the
 * length. Sampling reads only those decoded results, so a clip has to pass Check first. It looks
 * for the first key later than the time and blends from the key before it.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

#include "platform/animation/FieldChecks.h"
#include "platform/data/FieldContext.h"
#include "platform/data/Fields.h"

namespace Platform {

namespace {

bool DecodeKey(AnimatedProperty property, AnimationClip::Key& key, FieldContext& context) {
    FieldContext::FieldScope scope(context, "value");
    if (property == AnimatedProperty::Active) {
        // The comma reports the fault and then yields false, whatever Fail returns.
        if (!key.value.is_boolean()) return context.Fail("expected true or false"), false;
        key.decoded.active = key.value.get<bool>();
        return true;
    }
    glm::vec3 value;
    if (!Detail::ReadFloats(key.value, &value[0], 3, context)) return false;
    if (property == AnimatedProperty::Rotation) {
        // glm takes the angles in radians, about x, y and z: [0, -90, 0] becomes a quarter turn
        // about y.
        key.decoded.rotation = glm::quat(glm::radians(value));
    } else {
        key.decoded.vector = value;
    }
    return true;
}

bool CheckCurve(AnimationClip::Curve& curve, FieldContext& context) {
    if (curve.keys.empty()) return FieldChecks::FailAt(context, "keys", "a curve needs at least one key");
    const AnimationClip::Key* previous = nullptr;
    bool decoded = FieldChecks::Each(curve.keys, "keys", context, [&](AnimationClip::Key& key) {
        if (key.time < 0) return context.Fail("a key's time cannot be negative"), false;
        // Equal times are refused too: Fraction divides by the gap between two neighbouring keys,
        // which must be above zero.
        if (previous && key.time <= previous->time)
            return context.Fail("key times must increase from key to key"), false;
        previous = &key;
        return DecodeKey(curve.property, key, context);
    });
    // An arc needs both of its ends decoded, so this waits until the whole pass has succeeded. The
    // last key keeps its default arc, which sampling does not read because the value is held from
    // that key on.
    if (decoded && curve.property == AnimatedProperty::Rotation) {
        for (std::size_t i = 0; i + 1 < curve.keys.size(); ++i)
            curve.keys[i].toNext =
                RotationArc(curve.keys[i].decoded.rotation, curve.keys[i + 1].decoded.rotation);
    }
    return decoded;
}

bool CheckEvent(const AnimationClip::Event& event, float length, FieldContext& context) {
    if (event.function.empty()) return FieldChecks::FailAt(context, "function", "an event needs a function");
    if (event.time < 0) return FieldChecks::FailAt(context, "time", "an event's time cannot be negative");
    // A length of 0 is still to be derived, so there is no end to compare with yet; Check then
    // makes the length reach at least this event.
    if (length > 0 && event.time > length)
        return FieldChecks::FailAt(context, "time", "the event comes after the end of the clip");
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

// A key exactly at `time` counts as passed. With keys at 0 and 0.5, time 0.2 gives the second key
// and time 0.5 gives the end, so callers must compare with the end before reading the result.
const AnimationClip::Key* AnimationClip::Curve::KeyAfter(float time) const {
    const Key* after = keys.data();
    const Key* end = after + keys.size();
    while (after != end && !(time < after->time)) ++after;
    return after;
}

namespace {
// Callers pass neighbouring keys with `time` between them, so the result runs from 0 up to 1: keys
// at 0.5 and 1.5 with time 0.75 give 0.25.
float Fraction(const AnimationClip::Key& before, const AnimationClip::Key& after, float time) {
    return (time - before.time) / (after.time - before.time);
}
}  // namespace

glm::quat AnimationClip::Curve::SampleRotation(float time) const {
    const Key* after = KeyAfter(time);
    // This test comes first because `after[-1]` exists only past the front. It relies on the curve
    // having at least one key: without any, front and end would be the same and there would be
    // nothing to read.
    if (after == keys.data()) return after->decoded.rotation;
    const Key& before = after[-1];
    if (after == keys.data() + keys.size()) return before.decoded.rotation;
    return before.toNext.At(before.decoded.rotation, Fraction(before, *after, time));
}

glm::vec3 AnimationClip::Curve::SampleVector(float time) const {
    const Key* after = KeyAfter(time);
    if (after == keys.data()) return after->decoded.vector;
    const Key& before = after[-1];
    if (after == keys.data() + keys.size()) return before.decoded.vector;
    return glm::mix(before.decoded.vector, after->decoded.vector, Fraction(before, *after, time));
}

AnimatedValue AnimationClip::Curve::Sample(float time) const {
    AnimatedValue value;
    switch (property) {
        case AnimatedProperty::Rotation:
            value.rotation = SampleRotation(time);
            break;
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale:
            value.vector = SampleVector(time);
            break;
        case AnimatedProperty::Active: {
            // A flag steps at its keys.
            const Key* after = KeyAfter(time);
            value = after == keys.data() ? after->decoded : after[-1].decoded;
            break;
        }
    }
    return value;
}

bool AnimationClip::Check(FieldContext& context) {
    if (length < 0) return FieldChecks::FailAt(context, "length", "a clip's length cannot be negative");
    float end = 0;
    bool checked = FieldChecks::Each(curves, "curves", context,
                                     [&](Curve& curve) {
                                         if (!CheckCurve(curve, context)) return false;
                                         // CheckCurve has just ensured that there is a last key
                                         // and that times ascend, so this is the curve's latest
                                         // time.
                                         end = std::max(end, curve.keys.back().time);
                                         return true;
                                     }) &&
                   FieldChecks::Each(events, "events", context, [&](const Event& event) {
                       end = std::max(end, event.time);
                       return CheckEvent(event, length, context);
                   });
    if (!checked) return false;
    // Curves ending at 0.5 and an event at 0.7 give 0.7. A length written in the data is kept,
    // even when keys lie beyond it.
    if (length == 0) length = end;
    if (length <= 0)
        return context.Fail("a clip needs a length above 0: give \"length\" or a key or event later than 0"),
               false;
    return true;
}

}  // namespace Platform
