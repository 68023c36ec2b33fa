/*
 * Runs one layer as a small state machine and turns it into a pose. Advance picks a transition,
 * moves the clocks of the current and next state and collects passed events; Evaluate then samples
 * those clocks and blends the result over the pose below. The two share `_current`, `_next`,
 * `_elapsed` and the per-channel slots: an interruption in Advance freezes what the previous
 * Evaluate left in the slots, so Evaluate has to run between two calls of Advance. Pose is the
 * short way for a base layer outside a transition.
 */
#include "platform/animation/AnimationLayerPlayback.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/animation/AnimationPose.h"
#include "platform/animation/ClipRemainder.h"
#include "platform/animation/ClipSampleCache.h"

namespace Platform {

namespace {

const std::string NoName;

// Clip time in [0, length) for a looping state (`pass` as ClipRemainder takes it), held at the ends for
// another.
float ClipTime(float time, float length, bool loop, float& pass) {
    if (!loop) return std::clamp(time, 0.0f, length);
    float wrapped = ClipRemainder(time, length, pass);
    // Time that runs backwards can leave a negative remainder: -0.5 in a clip of 2 seconds samples
    // at 1.5.
    return wrapped < 0 ? wrapped + length : wrapped;
}

// The events whose moments lie in [from, to) (either way round), pass after pass for a looping clip,
// in time order.
void EventsBetween(const AnimationClip& clip, bool loop, float from, float to,
                   std::vector<const AnimationClip::Event*>& events) {
    float low = std::min(from, to);
    float high = std::max(from, to);
    if (low == high) return;
    // For a looping clip of 2 seconds going from 1.9 to 4.1, passes 0 to 2 are tried; an event at
    // 0.5 has the moments 0.5, 2.5 and 4.5, and only 2.5 lies in the range. Without looping, pass
    // 0 alone counts, so nothing fires again after the end.
    double firstPass = loop ? std::floor(low / clip.length) : 0;
    double lastPass = loop ? std::floor(high / clip.length) : 0;
    std::vector<std::pair<double, const AnimationClip::Event*>> passed;
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        for (const auto& event : clip.events) {
            double at = pass * clip.length + event.time;
            if (at >= low && at < high) passed.emplace_back(at, &event);
        }
    }
    // Stable, so that events at the same moment keep the clip's order.
    std::stable_sort(passed.begin(), passed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [at, event] : passed) events.push_back(event);
}

}  // namespace

AnimationLayerPlayback::AnimationLayerPlayback(const AnimatorControllerAsset& asset, int layer)
    : _asset(&asset), _layer(layer) {
    // Layer() reads `_asset` and `_layer`, which the initialiser list has set by now.
    _current.state = Layer().defaultStateIndex;
}

const std::string& AnimationLayerPlayback::CurrentStateName() const {
    return StateOf(_current.state).name;
}

const std::string& AnimationLayerPlayback::NextStateName() const {
    return InTransition() ? StateOf(_next.state).name : NoName;
}

float AnimationLayerPlayback::CurrentNormalizedTime() const {
    return NormalizedTime(_current);
}

float AnimationLayerPlayback::ClipLength(int state) const {
    int clip = StateOf(state).clipIndex;
    // A state without a clip counts as one second long, so its exit times read as seconds and
    // NormalizedTime has a divisor.
    return clip >= 0 ? _asset->clips[clip].length : 1.0f;
}

bool AnimationLayerPlayback::MayTake(const Transition& transition, const StatePlay& from,
                                     const AnimatorParameters& parameters) const {
    // Normalized time counts whole passes, so an exit time of 1.5 on a clip of 2 seconds waits
    // until 3 seconds; reaching it exactly is enough.
    if (transition.hasExitTime && NormalizedTime(from) < transition.exitTime) return false;
    return parameters.AllHold(transition.conditions);
}

const AnimationLayerPlayback::Transition* AnimationLayerPlayback::FindTransition(
    const StatePlay& from, const AnimatorParameters& parameters) const {
    for (const Transition& transition : Layer().anyStateTransitions) {
        // Without the test against `from.state`, an any-state transition whose conditions go on
        // holding would restart its destination again and again.
        if (transition.toIndex != from.state && MayTake(transition, from, parameters)) return &transition;
    }
    for (const Transition& transition : StateOf(from.state).transitions) {
        if (MayTake(transition, from, parameters)) return &transition;
    }
    return nullptr;
}

const AnimationLayerPlayback::Transition* AnimationLayerPlayback::FindFromCurrent(
    const AnimatorParameters& parameters) {
    // The remembered miss is valid only while passing time can't change the answer. FindTransition
    // tests any-state transitions too, so `leavesOnTime` has to cover their exit times as well.
    bool timed = StateOf(_current.state).leavesOnTime;
    if (!timed && _foundNoneIn == _current.state && _foundNoneAt == parameters.Version()) return nullptr;
    const Transition* transition = FindTransition(_current, parameters);
    if (!transition && !timed) {
        _foundNoneIn = _current.state;
        _foundNoneAt = parameters.Version();
    }
    return transition;
}

void AnimationLayerPlayback::Start(const Transition& transition, const AnimatorParameters& parameters) {
    parameters.ConsumeTriggers(transition);
    _transition = &transition;
    _next = {transition.toIndex, 0};
    _elapsed = 0;
    // Ending at once leaves no transition of zero length for Evaluate to divide by.
    if (transition.duration <= 0) Finish();
}

void AnimationLayerPlayback::Finish() {
    // The whole StatePlay moves over, so the destination plays on from the time it gained during
    // the blend instead of starting again.
    _current = _next;
    _next = {};
    _transition = nullptr;
    _fromFrozen = false;
}

void AnimationLayerPlayback::Advance(float deltaTime, const AnimatorParameters& parameters,
                                     std::span<Slot> slots,
                                     std::vector<const AnimationClip::Event*>& events) {
    if (!InTransition()) {
        if (const Transition* transition = FindFromCurrent(parameters)) Start(*transition, parameters);
    } else if (_transition->interruptible) {
        // An interruption is looked for from the destination, so the transitions of the state
        // being left no longer matter.
        if (const Transition* transition = FindTransition(_next, parameters)) {
            // Blend on from the pose reached so far; the interrupted destination becomes the source state.
            for (Slot& slot : slots) {
                slot.frozen = slot.pose;
                slot.frozenDriven = slot.driven;
            }
            // The flag is set and `_next` is saved before Start, which overwrites `_next` and, for
            // a duration of 0, calls Finish to clear the flag again.
            _fromFrozen = true;
            _current = _next;
            Start(*transition, parameters);
        }
    }
    // A frozen source stands still: its clock does not move and its clip raises no events.
    if (!_fromFrozen) Play(_current, deltaTime, parameters, events);
    // Asked again because Start may have begun a transition above, or begun and finished one. A
    // new destination already plays in this frame: at 0.05 per frame, a duration of 0.1 ends on
    // its second frame.
    if (!InTransition()) return;
    Play(_next, deltaTime, parameters, events);
    _elapsed += deltaTime;
    // A little slack, so that a duration of whole frames ends on its last frame despite rounding.
    if (_elapsed >= _transition->duration - 1e-6f) Finish();
}

void AnimationLayerPlayback::Play(StatePlay& play, float deltaTime, const AnimatorParameters& parameters,
                                  std::vector<const AnimationClip::Event*>& events) const {
    const auto& state = StateOf(play.state);
    float speed = state.speed;
    if (state.speedParameterIndex >= 0) speed *= parameters.At(state.speedParameterIndex).floatValue;
    float before = play.time;
    // Kept unwrapped, since exit times count passes and EventsBetween needs the full span that was
    // crossed. It moves even without a clip, so that exit times still come due.
    play.time += deltaTime * speed;
    if (state.clipIndex < 0) return;
    const AnimationClip& clip = _asset->clips[state.clipIndex];
    play.clipTime = ClipTime(play.time, clip.length, state.loop, play.pass);
    if (!clip.events.empty()) EventsBetween(clip, state.loop, before, play.time, events);
}

template <class Take>
void AnimationLayerPlayback::ForEachSample(const StatePlay& play, ClipSampleCache& samples, Take take) const {
    const auto& state = StateOf(play.state);
    if (state.clipIndex < 0) return;
    const AnimationClip& clip = _asset->clips[state.clipIndex];
    auto values = samples.At(clip, play.clipTime);
    // Samples match the clip's curves by position; the curve tells which channel its sample
    // belongs to.
    for (std::size_t i = 0; i < values.size(); ++i) take(clip.curves[i].channel, values[i]);
}

void AnimationLayerPlayback::Sample(const StatePlay& play, std::span<Slot> slots,
                                    ClipSampleCache& samples) const {
    ForEachSample(play, samples, [&](int channel, const AnimatedValue& value) {
        slots[channel].pose = value;
        slots[channel].driven = true;
    });
}

void AnimationLayerPlayback::Pose(const AnimationPose& pose, ClipSampleCache& samples) const {
    const auto& state = StateOf(_current.state);
    // With no clip to drive anything, the transforms go back to the rest pose.
    if (state.clipIndex < 0) return pose.ApplyClip(nullptr, {});
    const AnimationClip& clip = _asset->clips[state.clipIndex];
    pose.ApplyClip(&clip, samples.At(clip, _current.clipTime));
}

void AnimationLayerPlayback::Evaluate(std::vector<AnimatedValue>& pose, std::span<Slot> slots,
                                      std::span<Slot> scratch, ClipSampleCache& samples) {
    // Most frames of most controllers: the base layer plays one state at full weight, which is its
    // clip's samples as they are, with nothing to blend or keep.
    if (PlaysOneState()) {
        return ForEachSample(_current, samples,
                             [&](int channel, const AnimatedValue& value) { pose[channel] = value; });
    }
    const auto& channels = _asset->channels;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // Each channel starts from the frozen pose where that drove it, else from the pose below,
        // which is what an undriven side of the blend then contributes.
        slots[i].pose = _fromFrozen && slots[i].frozenDriven ? slots[i].frozen : pose[i];
        slots[i].driven = _fromFrozen && slots[i].frozenDriven;
    }
    if (!_fromFrozen) Sample(_current, slots, samples);
    if (InTransition()) {
        // The destination starts from the pose below, not from the source, so a channel that only
        // the source drives fades out to the layers beneath.
        for (std::size_t i = 0; i < channels.size(); ++i) scratch[i] = {pose[i], {}, false, false};
        Sample(_next, scratch, samples);
        // An elapsed 0.1 of a 0.4 second transition hands 0.25 to the curve. The clamp keeps the
        // share in range when `_elapsed` runs outside the duration.
        float t = Shape(_transition->curve, std::clamp(_elapsed / _transition->duration, 0.0f, 1.0f));
        for (std::size_t i = 0; i < channels.size(); ++i) {
            // Channels that neither side drives stay unmarked, so the weighting below passes over
            // them.
            if (!slots[i].driven && !scratch[i].driven) continue;
            slots[i].pose = AnimatedValue::Blend(channels[i].property, slots[i].pose, scratch[i].pose, t);
            slots[i].driven = true;
        }
    }
    // The base layer ignores its own weight. Weighting goes into `pose` alone: the slots keep the
    // unweighted pose, so one that is frozen later is not weighted twice.
    float weight = _layer == 0 ? 1.0f : Layer().weight;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (slots[i].driven)
            pose[i] = AnimatedValue::Blend(channels[i].property, pose[i], slots[i].pose, weight);
    }
}

}  // namespace Platform
