#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/animation/AnimatedValue.h"
#include "platform/animation/AnimationClip.h"

namespace Platform {

// The samples of clips at the times asked for within one step, each (clip, time) sampled once: every
// soldier of a kind plays the same few clips, most of them in step with others, and shares their samples.
// Cleared at the start of each step (and whenever a clip could have gone), its storage is kept: a step
// that asks for no more samples than an earlier one allocates nothing.
class ClipSampleCache {
public:
    // Every curve's sample of `clip` at `time`, in the clip's curve order. Valid until the next call.
    std::span<const AnimatedValue> At(const AnimationClip& clip, float time);
    // Forgets every sample.
    void Clear();
    // The (clip, time) pairs sampled since the last Clear.
    std::size_t Count() const { return _used; }

private:
    struct Slot {
        const AnimationClip* clip = nullptr;
        std::uint32_t time = 0;   // the time's bits
        std::uint32_t first = 0;  // the first sample in _values
        std::uint32_t stamp = 0;  // the Clear it was filled after; older ones are free
    };
    std::size_t Home(const AnimationClip* clip, std::uint32_t time) const;
    Slot& Find(const AnimationClip* clip, std::uint32_t time);
    void Grow();

    std::vector<Slot> _slots;  // open addressing, linear probing, a power of two long
    Slot _recent;              // the last one asked for: soldiers made together lie together, and ask alike
    std::vector<AnimatedValue> _values;
    std::uint32_t _stamp = 1;
    std::size_t _used = 0;
};

}  // namespace Platform
