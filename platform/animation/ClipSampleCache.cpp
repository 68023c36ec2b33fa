#include "platform/animation/ClipSampleCache.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {
constexpr std::size_t FirstSlots = 64;
}  // namespace

void ClipSampleCache::Clear() {
    _values.clear();
    _used = 0;
    if (++_stamp != 0) return;
    // After four billion steps the stamps come round: every slot is made free explicitly, once.
    std::fill(_slots.begin(), _slots.end(), Slot{});
    _recent = {};
    _stamp = 1;
}

std::size_t ClipSampleCache::Home(const AnimationClip* clip, std::uint32_t time) const {
    auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(clip)) ^
               (static_cast<std::uint64_t>(time) << 32 | time);
    key *= 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(key >> 32) & (_slots.size() - 1);
}

ClipSampleCache::Slot& ClipSampleCache::Find(const AnimationClip* clip, std::uint32_t time) {
    for (std::size_t i = Home(clip, time);; i = (i + 1) & (_slots.size() - 1)) {
        Slot& slot = _slots[i];
        if (slot.stamp != _stamp || (slot.clip == clip && slot.time == time)) return slot;
    }
}

void ClipSampleCache::Grow() {
    std::vector<Slot> old(std::max(FirstSlots, _slots.size() * 2));
    old.swap(_slots);
    for (const Slot& slot : old) {
        if (slot.stamp == _stamp) Find(slot.clip, slot.time) = slot;
    }
}

std::span<const AnimatedValue> ClipSampleCache::At(const AnimationClip& clip, float time) {
    // Keyed by the time's bits: +0 and -0 may sample to different bits, so they are different times here.
    std::uint32_t bits;  // the browser's library has no std::bit_cast yet
    std::memcpy(&bits, &time, sizeof bits);
    if (_recent.stamp != _stamp || _recent.clip != &clip || _recent.time != bits) {
        if (2 * (_used + 1) > _slots.size()) Grow();
        Slot& slot = Find(&clip, bits);
        if (slot.stamp != _stamp) {
            slot = {&clip, bits, static_cast<std::uint32_t>(_values.size()), _stamp};
            ++_used;
            for (const auto& curve : clip.curves) _values.push_back(curve.Sample(time));
        }
        _recent = slot;
    }
    return {_values.data() + _recent.first, clip.curves.size()};
}

}  // namespace Platform
