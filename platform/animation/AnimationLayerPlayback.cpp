#include "platform/animation/AnimationLayerPlayback.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/animation/AnimationPose.h"
#include "platform/animation/ClipRemainder.h"

namespace Platform {

namespace {

const std::string NoName;

// Clip time in [0, length) for a looping state, held at the ends for another.
float ClipTime(float time, float length, bool loop) {
    if (!loop) return std::clamp(time, 0.0f, length);
    float wrapped = ClipRemainder(time, length);
    return wrapped < 0 ? wrapped + length : wrapped;
}

// The events whose moments lie in [from, to) (either way round), pass after pass for a looping clip,
// in time order.
void EventsBetween(const AnimationClip& clip, bool loop, float from, float to,
                   std::vector<const AnimationClip::Event*>& events) {
    float low = std::min(from, to);
    float high = std::max(from, to);
    if (low == high) return;
    double firstPass = loop ? std::floor(low / clip.length) : 0;
    double lastPass = loop ? std::floor(high / clip.length) : 0;
    std::vector<std::pair<double, const AnimationClip::Event*>> passed;
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        for (const auto& event : clip.events) {
            double at = pass * clip.length + event.time;
            if (at >= low && at < high) passed.emplace_back(at, &event);
        }
    }
    std::stable_sort(passed.begin(), passed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [at, event] : passed) events.push_back(event);
}

}  // namespace

AnimationLayerPlayback::AnimationLayerPlayback(std::shared_ptr<const AnimatorControllerAsset> asset,
                                               int layer)
    : _asset(std::move(asset)), _layer(layer) {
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
    return clip >= 0 ? _asset->clips[clip].length : 1.0f;
}

bool AnimationLayerPlayback::MayTake(const Transition& transition, const StatePlay& from,
                                     const AnimatorParameters& parameters) const {
    if (transition.hasExitTime && NormalizedTime(from) < transition.exitTime) return false;
    return parameters.AllHold(transition.conditions);
}

const AnimationLayerPlayback::Transition* AnimationLayerPlayback::FindTransition(
    const StatePlay& from, const AnimatorParameters& parameters) const {
    for (const Transition& transition : Layer().anyStateTransitions) {
        if (transition.toIndex != from.state && MayTake(transition, from, parameters)) return &transition;
    }
    for (const Transition& transition : StateOf(from.state).transitions) {
        if (MayTake(transition, from, parameters)) return &transition;
    }
    return nullptr;
}

const AnimationLayerPlayback::Transition* AnimationLayerPlayback::FindFromCurrent(
    const AnimatorParameters& parameters) {
    bool timed = StateOf(_current.state).leavesOnTime;
    if (!timed && _foundNoneIn == _current.state && _foundNoneAt == parameters.Version()) return nullptr;
    const Transition* transition = FindTransition(_current, parameters);
    if (!transition && !timed) {
        _foundNoneIn = _current.state;
        _foundNoneAt = parameters.Version();
    }
    return transition;
}

void AnimationLayerPlayback::Start(const Transition& transition, AnimatorParameters& parameters) {
    parameters.ConsumeTriggers(transition);
    _transition = &transition;
    _next = {transition.toIndex, 0};
    _elapsed = 0;
    if (transition.duration <= 0) Finish();
}

void AnimationLayerPlayback::Finish() {
    _current = _next;
    _next = {};
    _transition = nullptr;
    _fromFrozen = false;
}

void AnimationLayerPlayback::Advance(float deltaTime, AnimatorParameters& parameters,
                                     std::vector<const AnimationClip::Event*>& events) {
    if (!InTransition()) {
        if (const Transition* transition = FindFromCurrent(parameters)) Start(*transition, parameters);
    } else if (_transition->interruptible) {
        if (const Transition* transition = FindTransition(_next, parameters)) {
            // Blend on from the pose reached so far; the interrupted destination becomes the source state.
            _frozen = _layerPose;
            _frozenDriven = _driven;
            _fromFrozen = true;
            _current = _next;
            Start(*transition, parameters);
        }
    }
    if (!_fromFrozen) Play(_current, deltaTime, parameters, events);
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
    play.time += deltaTime * speed;
    if (state.clipIndex < 0) return;
    const AnimationClip& clip = _asset->clips[state.clipIndex];
    if (!clip.events.empty()) EventsBetween(clip, state.loop, before, play.time, events);
}

void AnimationLayerPlayback::Sample(const StatePlay& play, std::vector<AnimatedValue>& pose,
                                    std::vector<bool>* driven) const {
    const auto& state = StateOf(play.state);
    if (state.clipIndex < 0) return;
    const AnimationClip& clip = _asset->clips[state.clipIndex];
    float time = ClipTime(play.time, clip.length, state.loop);
    for (const auto& curve : clip.curves) {
        pose[curve.channel] = curve.Sample(time);
        if (driven) (*driven)[curve.channel] = true;
    }
}

void AnimationLayerPlayback::Pose(const AnimationPose& pose) const {
    const auto& state = StateOf(_current.state);
    if (state.clipIndex < 0) return pose.ApplyClip(nullptr, 0);
    const AnimationClip& clip = _asset->clips[state.clipIndex];
    pose.ApplyClip(&clip, ClipTime(_current.time, clip.length, state.loop));
}

void AnimationLayerPlayback::Evaluate(std::vector<AnimatedValue>& pose) {
    // Most frames of most controllers: the base layer plays one state at full weight, which is its
    // clip's samples as they are, with nothing to blend or keep.
    if (PlaysOneState()) return Sample(_current, pose, nullptr);
    const auto& channels = _asset->channels;
    _layerPose = pose;
    _driven.assign(channels.size(), false);
    if (_fromFrozen) {
        for (std::size_t i = 0; i < channels.size(); ++i) {
            if (_frozenDriven[i]) _layerPose[i] = _frozen[i];
        }
        _driven = _frozenDriven;
    } else {
        Sample(_current, _layerPose, &_driven);
    }
    if (InTransition()) {
        _nextPose = pose;
        _nextDriven.assign(channels.size(), false);
        Sample(_next, _nextPose, &_nextDriven);
        float t = Shape(_transition->curve, std::clamp(_elapsed / _transition->duration, 0.0f, 1.0f));
        for (std::size_t i = 0; i < channels.size(); ++i) {
            if (!_driven[i] && !_nextDriven[i]) continue;
            _layerPose[i] = AnimatedValue::Blend(channels[i].property, _layerPose[i], _nextPose[i], t);
            _driven[i] = true;
        }
    }
    float weight = _layer == 0 ? 1.0f : Layer().weight;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (_driven[i]) pose[i] = AnimatedValue::Blend(channels[i].property, pose[i], _layerPose[i], weight);
    }
}

}  // namespace Platform
