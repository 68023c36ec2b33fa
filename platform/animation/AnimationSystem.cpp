#include "platform/animation/AnimationSystem.h"

#include <algorithm>
#include <iterator>

#include "platform/animation/AnimationController.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace Platform {

namespace {

// Moves a part down to `cursor` (at or before where it lies), and the cursor past it.
template <class T, class Range>
void MoveDown(std::vector<T>& pool, Range& range, std::uint32_t& cursor) {
    auto from = pool.begin() + range.first;
    if (range.first != cursor) std::move(from, from + range.count, pool.begin() + cursor);
    range.first = cursor;
    cursor += range.count;
}

// Whether a component that does more than draw lies on `transform`'s object or below it.
bool ReadBelow(const Transform& transform) {
    for (const auto& component : transform.Object().Components()) {
        if (!component->OnlyDraws()) return true;
    }
    for (const auto& child : transform.Children()) {
        if (child && ReadBelow(*child)) return true;
    }
    return false;
}

template <class T>
void Truncate(std::vector<T>& pool, std::uint32_t size) {
    pool.erase(pool.begin() + size, pool.end());
}

}  // namespace

int AnimationSystem::Register(AnimationController& controller) {
    int slot;
    if (_freeSlots.empty()) {
        slot = static_cast<int>(_indexOfSlot.size());
        _indexOfSlot.push_back(-1);
    } else {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    }
    _indexOfSlot[slot] = static_cast<int>(_playing.size());
    auto end = [](const auto& pool) { return Range{static_cast<std::uint32_t>(pool.size()), 0}; };
    _playing.push_back({controller.Self<AnimationController>(), nullptr, slot, 0, end(_parameters),
                        end(_layers), end(_channels), end(_rest), end(_blend)});
    Bind(slot);
    return slot;
}

template <class T>
void AnimationSystem::Replace(std::size_t index, Range Playing::*range, std::vector<T>& pool,
                              std::vector<T>& items) {
    Range& part = _playing[index].*range;
    auto first = pool.begin() + part.first;
    pool.erase(first, first + part.count);
    pool.insert(pool.begin() + part.first, std::make_move_iterator(items.begin()),
                std::make_move_iterator(items.end()));
    auto count = static_cast<std::uint32_t>(items.size());
    for (std::size_t after = index + 1; after < _playing.size(); ++after)
        (_playing[after].*range).first = (_playing[after].*range).first - part.count + count;
    part.count = count;
}

void AnimationSystem::Bind(int slot) {
    std::size_t index = IndexOf(slot);
    AnimationController& controller = *_playing[index].controller;
    const AnimatorControllerAsset* asset = controller.Controller().get();
    // A controller bound anew may have let its last asset go, and another may since lie where it lay: no
    // sample of this step can be trusted to be of the clip it is filed under.
    if (_playing[index].asset) _samples.Clear();
    std::vector<AnimatorParameters::Value> parameters;
    std::vector<AnimationLayerPlayback> layers;
    std::vector<AnimationPose::Channel> channels;
    std::vector<AnimatedValue> rest;
    if (asset) {
        AnimatorParameters::AppendDefaults(*asset, parameters);
        for (int layer = 0; layer < static_cast<int>(asset->layers.size()); ++layer)
            layers.emplace_back(*asset, layer);
        AnimationPose::AppendChannels(*asset, controller.Transform(), channels, rest);
    }
    std::vector<AnimationLayerPlayback::Slot> blend(layers.size() * channels.size());
    _playing[index].asset = asset;
    _playing[index].parametersVersion = 0;
    _playing[index].readSeen = false;
    Replace(index, &Playing::parameters, _parameters, parameters);
    Replace(index, &Playing::layers, _layers, layers);
    Replace(index, &Playing::channels, _channels, channels);
    Replace(index, &Playing::rest, _rest, rest);
    Replace(index, &Playing::blend, _blend, blend);
}

AnimatorParameters AnimationSystem::Parameters(int slot) {
    Playing& playing = _playing[IndexOf(slot)];
    return {*playing.asset,
            std::span(_parameters).subspan(playing.parameters.first, playing.parameters.count),
            playing.parametersVersion};
}

std::span<const AnimationLayerPlayback> AnimationSystem::Layers(int slot) const {
    const Playing& playing = _playing[IndexOf(slot)];
    return std::span(_layers).subspan(playing.layers.first, playing.layers.count);
}

void AnimationSystem::Step() {
    _samples.Clear();
    // Up to the count at the start: an event may clone an object whose controller registers while this runs.
    std::size_t count = _playing.size();
    for (std::size_t i = 0; i < count; ++i) {
        AnimationController* controller = _playing[i].controller.Get();
        if (!controller) {
            _sawDestroyed = true;
            continue;
        }
        if (controller->ObjectTakesFrames()) Update(i, controller->FrameDelta());
    }
    if (_sawDestroyed) DropDestroyed();
}

void AnimationSystem::Update(std::size_t index, float deltaTime) {
    const Playing& playing = _playing[index];
    if (!playing.asset) return;
    // The frame's events and pose reuse their storage from frame to frame.
    _events.clear();
    AnimatorParameters parameters = Parameters(playing.slot);
    auto channels = playing.channels.count;
    for (std::uint32_t layer = 0; layer < playing.layers.count; ++layer) {
        auto blend = std::span(_blend).subspan(playing.blend.first + layer * channels, channels);
        _layers[playing.layers.first + layer].Advance(deltaTime, parameters, blend, _events);
    }
    if (!Poses(index)) {
        if (!_events.empty()) CallEvents(index);
        return;
    }
    // The pose reads the storage by index from here on: a write may make an object active, and with it a
    // controller that joins this storage.
    AnimationPose pose(_channels, _rest, playing.channels.first, channels);
    const AnimationLayerPlayback& base = _layers[playing.layers.first];
    if (playing.layers.count == 1 && base.PlaysOneState()) {
        base.Pose(pose, _samples);  // most controllers, most frames: nothing to blend
    } else {
        pose.CopyRest(_framePose);
        _scratch.resize(channels);
        for (std::uint32_t layer = 0; layer < playing.layers.count; ++layer) {
            auto blend = std::span(_blend).subspan(playing.blend.first + layer * channels, channels);
            _layers[playing.layers.first + layer].Evaluate(_framePose, blend, _scratch, _samples);
        }
        pose.Apply(_framePose);
    }
    if (!_events.empty()) CallEvents(index);
}

bool AnimationSystem::Poses(std::size_t index) {
    if (_posesDrawn) return true;
    Playing& playing = _playing[index];
    std::uint32_t version = playing.controller->Transform().SubtreeVersion();
    if (!playing.readSeen || playing.readSeenAt != version) {
        playing.poseRead = PoseRead(playing);
        playing.readSeen = true;
        playing.readSeenAt = version;
    }
    return playing.poseRead;
}

bool AnimationSystem::PoseRead(const Playing& playing) const {
    auto channels = std::span(_channels).subspan(playing.channels.first, playing.channels.count);
    for (const AnimationPose::Channel& channel : channels) {
        if (channel.property == AnimatedProperty::Active) return true;
        if (const Transform* transform = channel.transform.Get(); transform && ReadBelow(*transform))
            return true;
    }
    return false;
}

void AnimationSystem::CallEvents(std::size_t index) {
    AnimationController* controller = _playing[index].controller.Get();
    if (!controller) return;
    // Taken out while they run, in case a receiver advances a controller again; the asset that holds them
    // is kept alive in case a receiver gives this controller another.
    auto asset = controller->Controller();
    std::vector<const AnimationClip::Event*> events;
    events.swap(_events);
    controller->CallEvents(events);
    if (_events.empty()) {
        events.clear();
        _events.swap(events);
    }
}

void AnimationSystem::DropDestroyed() {
    _sawDestroyed = false;
    std::uint32_t parameters = 0, layers = 0, channels = 0, rest = 0, blend = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _playing.size(); ++i) {
        Playing& playing = _playing[i];
        if (!playing.controller) {
            _indexOfSlot[playing.slot] = -1;
            _freeSlots.push_back(playing.slot);
            continue;
        }
        MoveDown(_parameters, playing.parameters, parameters);
        MoveDown(_layers, playing.layers, layers);
        MoveDown(_channels, playing.channels, channels);
        MoveDown(_rest, playing.rest, rest);
        MoveDown(_blend, playing.blend, blend);
        _indexOfSlot[playing.slot] = static_cast<int>(kept);
        if (kept != i) _playing[kept] = std::move(playing);
        ++kept;
    }
    _playing.erase(_playing.begin() + static_cast<std::ptrdiff_t>(kept), _playing.end());
    Truncate(_parameters, parameters);
    Truncate(_layers, layers);
    Truncate(_channels, channels);
    Truncate(_rest, rest);
    Truncate(_blend, blend);
}

}  // namespace Platform
