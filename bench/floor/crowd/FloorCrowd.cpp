/*
 * Steps a crowd of soldiers held in parallel arrays, where one index is the same soldier in
 * positions, rotations, speeds, states and clip times. Each step finds the touching pairs, moves
 * the soldiers, then picks states and copies sampled poses. Contacts therefore come from the
 * positions the previous step left, while animation reads the run speed just written by the move.
 * The pair lists and clip samples are kept between steps, both to compare with and to reuse their
 * storage.
 */
#include "bench/floor/crowd/FloorCrowd.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {
// The smaller index fills the high 32 bits, so a pair has one key whichever way round it is found:
// (7, 3) and (3, 7) both give 3 << 32 | 7.
FloorCrowd::Pair PairOf(std::uint32_t a, std::uint32_t b) {
    return static_cast<FloorCrowd::Pair>(std::min(a, b)) << 32 | std::max(a, b);
}
}  // namespace

FloorCrowd::FloorCrowd(FloorSoldierKind kind, std::span<const Soldier> soldiers, std::vector<Box> boxes)
    : _kind(std::move(kind)), _boxes(std::move(boxes)) {
    // Starts inside out, so the first box replaces both corners.
    _boxBounds = {glm::vec3(std::numeric_limits<float>::infinity()),
                  glm::vec3(-std::numeric_limits<float>::infinity())};
    for (const Box& box : _boxes)
        _boxBounds = {glm::min(_boxBounds.low, box.low), glm::max(_boxBounds.high, box.high)};
    std::size_t count = soldiers.size();
    for (const Soldier& soldier : soldiers) {
        _positions.push_back(soldier.position);
        _rotations.push_back(soldier.rotation);
        _speeds.push_back(soldier.speed);
        // Allies only: an index here counts allies and is not the soldier's index.
        if (soldier.ally) _strikeCountdowns.push_back(0);
    }
    _run.assign(count, 0);
    _states.assign(count, _kind.firstState);
    _clipTimes.assign(count, 0);
    _partPositions.assign(count * _kind.slots.positions.size(), glm::vec3(0));
    _partRotations.assign(count * _kind.slots.rotations.size(), glm::quat(1, 0, 0, 0));
    _changedAt.assign(count, 0);
    _centers.assign(count, glm::vec3(0));
    for (std::size_t clip = 0; clip < _kind.clips.size(); ++clip) {
        // NaN equals no time, so the first request for each clip is sure to sample it.
        _samples.push_back({std::numeric_limits<float>::quiet_NaN(),
                            std::vector<glm::vec3>(_kind.slots.positions.size(), glm::vec3(0)),
                            std::vector<glm::quat>(_kind.slots.rotations.size(), glm::quat(1, 0, 0, 0))});
    }
}

// Parts lie soldier after soldier: with 5 slots each, soldier 2 owns elements 10 to 14.
std::span<const glm::vec3> FloorCrowd::PartPositions(std::size_t soldier) const {
    std::size_t slots = _kind.slots.positions.size();
    return std::span(_partPositions).subspan(soldier * slots, slots);
}

std::span<const glm::quat> FloorCrowd::PartRotations(std::size_t soldier) const {
    std::size_t slots = _kind.slots.rotations.size();
    return std::span(_partRotations).subspan(soldier * slots, slots);
}

void FloorCrowd::Step(float deltaTime) {
    Collide();
    Move(deltaTime);
    Animate(deltaTime);
}

void FloorCrowd::Collide() {
    for (std::size_t i = 0; i < _positions.size(); ++i)
        _centers[i] = _positions[i] + _rotations[i] * _kind.sphereCenter;
    _touchingNow.clear();
    // Two spheres touch when their centres lie at most both radii apart: within one cell of each other.
    float reach = 2 * _kind.sphereRadius;
    // The cell size must be at least the touching distance, or near pairs would miss some
    // contacts.
    _grid.Build(_centers, reach);
    _grid.ForEachNearPair([&](std::uint32_t i, std::uint32_t j) {
        glm::vec3 apart = _centers[i] - _centers[j];
        // Squared lengths are compared, which spares a square root per pair.
        if (glm::dot(apart, apart) <= reach * reach) _touchingNow.push_back(PairOf(i, j));
    });
    // The boxes are few and still: a sphere clear of their bounds, as a crowd far from the gate is, is
    // clear of each.
    for (std::uint32_t i = 0; i < _centers.size(); ++i) {
        if (Touches(_centers[i], _boxBounds)) TouchBoxes(i);
    }
    // set_difference needs both lists sorted; `_touching` already is, being the list sorted here a
    // step earlier. What remains in `_fresh` are the pairs that began to touch in this step.
    std::sort(_touchingNow.begin(), _touchingNow.end());
    _fresh.clear();
    std::set_difference(_touchingNow.begin(), _touchingNow.end(), _touching.begin(), _touching.end(),
                        std::back_inserter(_fresh));
    // Swapping keeps the storage of both lists; the old pairs are cleared at the next step.
    std::swap(_touching, _touchingNow);
}

// A sphere touches a box when the box's point nearest to its centre lies within its radius.
bool FloorCrowd::Touches(glm::vec3 center, const Box& box) const {
    glm::vec3 off = center - glm::clamp(center, box.low, box.high);
    return glm::dot(off, off) <= _kind.sphereRadius * _kind.sphereRadius;
}

// Boxes are numbered after the soldiers so that the two never share an index: among 1000 soldiers,
// box 2 is 1002.
void FloorCrowd::TouchBoxes(std::uint32_t soldier) {
    for (std::size_t b = 0; b < _boxes.size(); ++b) {
        if (Touches(_centers[soldier], _boxes[b]))
            _touchingNow.push_back(PairOf(soldier, static_cast<std::uint32_t>(_centers.size() + b)));
    }
}

void FloorCrowd::Move(float deltaTime) {
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        // Forward is the soldier's own +z: speed 3 over 0.1 s moves it 0.3 along its facing.
        _positions[i] += _rotations[i] * glm::vec3(0, 0, _speeds[i] * deltaTime);
        _run[i] = _speeds[i];
    }
    for (float& countdown : _strikeCountdowns) countdown -= deltaTime;
}

void FloorCrowd::Animate(float deltaTime) {
    ++_step;
    std::size_t positionSlots = _kind.slots.positions.size();
    std::size_t rotationSlots = _kind.slots.rotations.size();
    for (std::size_t i = 0; i < _states.size(); ++i) {
        int state = _states[i];
        for (const auto& transition : _kind.states[state].transitions) {
            // The first transition that holds wins, so their order matters. Both comparisons are
            // strict: a run speed equal to the threshold changes nothing.
            if (transition.above ? _run[i] > transition.threshold : _run[i] < transition.threshold) {
                // Cut over, without the blend: no soldier of the measure changes state.
                state = transition.to;
                // The time is reset before it advances below, so the new clip is first shown one
                // step in, not at 0.
                _clipTimes[i] = 0;
                break;
            }
        }
        _states[i] = state;
        const auto& played = _kind.states[state];
        float length = _kind.clips[played.clip].Length();
        float time = _clipTimes[i] + deltaTime * played.speed;
        // A looping clip carries the excess over, so length 1 and time 1.25 give 0.25; any other
        // holds its last pose.
        if (time >= length) time = played.loop ? std::fmod(time, length) : length;
        _clipTimes[i] = time;
        // The reference is to the clip's one shared sample, which a later call may overwrite, so
        // the pose is copied out at once.
        const Sample& sample = SampleOf(played.clip, time);
        std::copy(sample.positions.begin(), sample.positions.end(),
                  _partPositions.begin() + i * positionSlots);
        std::copy(sample.rotations.begin(), sample.rotations.end(),
                  _partRotations.begin() + i * rotationSlots);
        _changedAt[i] = _step;
    }
}

const FloorCrowd::Sample& FloorCrowd::SampleOf(int clip, float time) {
    Sample& sample = _samples[clip];
    // Soldiers at exactly the same time in a clip reuse one sampling when they follow each other;
    // a different time in between samples again. Slots the clip does not drive keep the zero
    // position or identity rotation set in the constructor.
    if (!(sample.time == time)) {
        _kind.clips[clip].Sample(time, sample.positions, sample.rotations);
        sample.time = time;
    }
    return sample;
}
