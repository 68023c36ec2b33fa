#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/animation/AnimatedValue.h"
#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/animation/AnimatorParameters.h"

namespace Platform {

class AnimationPose;
class ClipSampleCache;

// One layer of a playing controller: its current state, the transition it may be in and their times. It
// lives in the AnimationSystem's storage with every other layer; what it blends per channel lies beside it
// there (Slot), and it reads the asset that its controller keeps alive.
class AnimationLayerPlayback {
public:
    // One channel of a layer's blend: the layer's pose at its last Evaluate in a transition (what an
    // interruption freezes), the frozen pose, and which of the two the layer drives.
    struct Slot {
        AnimatedValue pose;
        AnimatedValue frozen;
        bool driven = false;
        bool frozenDriven = false;
    };

    AnimationLayerPlayback(const AnimatorControllerAsset& asset, int layer);

    // One frame of `deltaTime` seconds: takes at most one transition whose conditions hold (consuming its
    // triggers), advances the states and the transition, and appends the clip events that were passed.
    void Advance(float deltaTime, const AnimatorParameters& parameters, std::span<Slot> slots,
                 std::vector<const AnimationClip::Event*>& events);
    // Blends this layer's pose over `pose` (the rest pose and the layers below), by the layer's weight.
    // `slots` are this layer's, `scratch` any others of the same length.
    void Evaluate(std::vector<AnimatedValue>& pose, std::span<Slot> slots, std::span<Slot> scratch,
                  ClipSampleCache& samples);

    // The base layer outside a transition: its pose is its current state's clip alone, over the rest pose.
    bool PlaysOneState() const { return _layer == 0 && !InTransition(); }
    // With PlaysOneState(), the pose that Evaluate makes, written straight to `pose`'s transforms.
    void Pose(const AnimationPose& pose, ClipSampleCache& samples) const;

    bool InTransition() const { return _next.state >= 0; }
    const std::string& CurrentStateName() const;
    const std::string& NextStateName() const;
    float CurrentNormalizedTime() const;

private:
    using Transition = AnimatorControllerAsset::Transition;
    struct StatePlay {
        int state = -1;
        float time = 0;      // seconds of clip time since the state was entered
        float clipTime = 0;  // `time` within the clip (wrapped when it loops, else held): where it samples
        float pass = 0;      // the looping clip's whole passes before `time`, as far as they were known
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
    void Start(const Transition& transition, const AnimatorParameters& parameters);
    void Finish();
    void Play(StatePlay& play, float deltaTime, const AnimatorParameters& parameters,
              std::vector<const AnimationClip::Event*>& events) const;
    // Calls `take(channel, sample)` for every curve of the state's clip at the state's time, in curve order.
    template <class Take>
    void ForEachSample(const StatePlay& play, ClipSampleCache& samples, Take take) const;
    // The state's samples over `slots`, marking the channels they drive.
    void Sample(const StatePlay& play, std::span<Slot> slots, ClipSampleCache& samples) const;

    const AnimatorControllerAsset* _asset;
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
};

}  // namespace Platform
