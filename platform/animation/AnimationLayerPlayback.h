#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatedValue.h"
#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/animation/AnimatorParameters.h"

namespace Platform {

class AnimationPose;

// One layer of a playing controller: its current state, the transition it may be in, their times and
// the layer's last pose.
class AnimationLayerPlayback {
public:
    AnimationLayerPlayback(std::shared_ptr<const AnimatorControllerAsset> asset, int layer);

    // One frame of `deltaTime` seconds: takes at most one transition whose conditions hold (consuming its
    // triggers), advances the states and the transition, and appends the clip events that were passed.
    void Advance(float deltaTime, AnimatorParameters& parameters,
                 std::vector<const AnimationClip::Event*>& events);
    // Blends this layer's pose over `pose` (the rest pose and the layers below), by the layer's weight.
    void Evaluate(std::vector<AnimatedValue>& pose);

    // The base layer outside a transition: its pose is its current state's clip alone, over the rest pose.
    bool PlaysOneState() const { return _layer == 0 && !InTransition(); }
    // With PlaysOneState(), the pose that Evaluate makes, written straight to `pose`'s transforms.
    void Pose(const AnimationPose& pose) const;

    bool InTransition() const { return _next.state >= 0; }
    const std::string& CurrentStateName() const;
    const std::string& NextStateName() const;
    float CurrentNormalizedTime() const;

private:
    using Transition = AnimatorControllerAsset::Transition;
    struct StatePlay {
        int state = -1;
        float time = 0;  // seconds of clip time since the state was entered
    };
    const AnimatorControllerAsset::Layer& Layer() const { return _asset->layers[_layer]; }
    const AnimatorControllerAsset::State& StateOf(int state) const { return Layer().states[state]; }
    float ClipLength(int state) const;
    float NormalizedTime(const StatePlay& play) const { return play.time / ClipLength(play.state); }
    // The first transition that may leave `from` now: the any-state ones (never to `from` itself), then
    // the state's own, in their order. Nullptr when none may.
    const Transition* FindTransition(const StatePlay& from, const AnimatorParameters& parameters) const;
    // FindTransition for the current state outside a transition. Where no transition of the state waits on
    // time, what it finds depends on the state and the parameters alone: after finding none, it does not
    // look again until either has changed.
    const Transition* FindFromCurrent(const AnimatorParameters& parameters);
    bool MayTake(const Transition& transition, const StatePlay& from,
                 const AnimatorParameters& parameters) const;
    void Start(const Transition& transition, AnimatorParameters& parameters);
    void Finish();
    void Play(StatePlay& play, float deltaTime, const AnimatorParameters& parameters,
              std::vector<const AnimationClip::Event*>& events) const;
    // Samples a state's clip into `pose`, marking the channels it drives in `driven` when given.
    void Sample(const StatePlay& play, std::vector<AnimatedValue>& pose, std::vector<bool>* driven) const;

    std::shared_ptr<const AnimatorControllerAsset> _asset;
    int _layer;
    StatePlay _current;
    StatePlay _next;  // the destination while in a transition (state -1 otherwise)
    // The state and the parameters' change count when FindFromCurrent last found nothing (state -1: never).
    int _foundNoneIn = -1;
    std::uint64_t _foundNoneAt = 0;
    const Transition* _transition = nullptr;
    float _elapsed = 0;
    // Set after an interruption: the source is the pose the layer had reached, not the current state.
    bool _fromFrozen = false;
    std::vector<AnimatedValue> _frozen;
    std::vector<bool> _frozenDriven;
    // The layer's pose at the last Evaluate in a transition (what an interruption freezes), and scratch
    // space for the next one.
    std::vector<AnimatedValue> _layerPose;
    std::vector<bool> _driven;
    std::vector<AnimatedValue> _nextPose;
    std::vector<bool> _nextDriven;
};

}  // namespace Platform
