#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <vector>

#include "bench/floor/crowd/FloorGrid.h"
#include "bench/floor/crowd/FloorSoldierKind.h"

// The per-soldier work of a match frame for a crowd of running soldiers, on flat packed arrays with the
// simplest code that does it: the reference that the match frame is measured against. Per step, in the
// match's order:
// - the collision step: each trigger sphere placed from its soldier's pose, binned on a grid and tested
//   against its neighbours and the level's boxes; the pairs touching now, in the order of their ids, and
//   the ones that were not touching at the last step;
// - the soldiers' own frame: a step toward the gate along their facing, the "run" parameter set to their
//   speed, the allies' strike countdown;
// - the animation: each soldier's state takes its transitions on the parameter, its clip time advances,
//   the clip is sampled once per clip and time and the values written to the soldier's parts, which are
//   dated as changed (their world placement follows from them when something asks for it).
class FloorCrowd {
public:
    struct Soldier {
        glm::vec3 position;
        glm::quat rotation;
        float speed;
        bool ally;
    };
    // An axis-aligned box collider of the level, in world space.
    struct Box {
        glm::vec3 low, high;
    };
    // A touching pair: the lower id in the high half. A soldier's id is its index; box b's is the soldier
    // count plus b.
    using Pair = std::uint64_t;

    // Allies and enemies share the kind's sphere and controller, as the game's templates do; the allies
    // alone count down to their next strike.
    FloorCrowd(FloorSoldierKind kind, std::span<const Soldier> soldiers, std::vector<Box> boxes);

    void Step(float deltaTime);

    std::size_t Size() const { return _positions.size(); }
    glm::vec3 Position(std::size_t soldier) const { return _positions[soldier]; }
    glm::vec3 SphereCenter(std::size_t soldier) const { return _centers[soldier]; }
    int State(std::size_t soldier) const { return _states[soldier]; }
    float ClipTime(std::size_t soldier) const { return _clipTimes[soldier]; }
    std::span<const glm::vec3> PartPositions(std::size_t soldier) const;
    std::span<const glm::quat> PartRotations(std::size_t soldier) const;
    std::uint64_t ChangedAt(std::size_t soldier) const { return _changedAt[soldier]; }
    std::span<const Pair> Touching() const { return _touching; }
    std::span<const Pair> Fresh() const { return _fresh; }
    float StrikeCountdown(std::size_t ally) const { return _strikeCountdowns[ally]; }

private:
    // The last sample of one clip: soldiers at its time copy it.
    struct Sample {
        float time;
        std::vector<glm::vec3> positions;
        std::vector<glm::quat> rotations;
    };

    void Collide();
    bool Touches(glm::vec3 center, const Box& box) const;
    void TouchBoxes(std::uint32_t soldier);
    void Move(float deltaTime);
    void Animate(float deltaTime);
    const Sample& SampleOf(int clip, float time);

    FloorSoldierKind _kind;
    std::vector<Box> _boxes;
    Box _boxBounds;  // of all the boxes
    std::vector<glm::vec3> _positions;
    std::vector<glm::quat> _rotations;
    std::vector<float> _speeds;
    std::vector<float> _run;               // the controller's "run" parameter
    std::vector<float> _strikeCountdowns;  // the allies' only, in their order
    std::vector<int> _states;
    std::vector<float> _clipTimes;
    std::vector<glm::vec3> _partPositions;  // soldier by soldier, its kind's position slots
    std::vector<glm::quat> _partRotations;  // soldier by soldier, its kind's rotation slots
    std::vector<std::uint64_t> _changedAt;
    std::vector<glm::vec3> _centers;
    std::vector<Sample> _samples;  // by clip
    FloorGrid _grid;
    std::vector<Pair> _touching, _touchingNow, _fresh;
    std::uint64_t _step = 0;
};
