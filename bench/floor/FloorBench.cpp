// The match frame side by side with its floor: the same per-soldier work on flat packed arrays
// (bench/floor/crowd), for the same crowd in the same run. Blocks of frames of the one and of the other
// alternate, the order swapping from block to block, so that the machine's load falls on both alike while
// each block runs warm. Reported per frame, in seconds: the CPU time (this thread's) and the wall time of
// each, their ratio, the match's heap allocations. GATEHOLD_FLOOR_BLOCKS sets the blocks of the smaller
// crowds (e.g. fewer, for a run under callgrind).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "bench/floor/crowd/FloorCrowd.h"
#include "bench/match/field/AllocationCounter.h"
#include "bench/match/field/MatchField.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"

namespace {

constexpr int BlockFrames = 20;

int Blocks(int otherwise) {
    const char* blocks = std::getenv("GATEHOLD_FLOOR_BLOCKS");
    return blocks ? std::max(1, std::atoi(blocks)) : otherwise;
}

// Seconds of this thread's CPU time and of the wall clock.
struct Clocks {
    double cpu = 0, wall = 0;

    static double Read(clockid_t clock) {
        timespec now{};
        clock_gettime(clock, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }
    static Clocks Now() { return {Read(CLOCK_THREAD_CPUTIME_ID), Read(CLOCK_MONOTONIC)}; }
    Clocks& operator+=(const Clocks& other) {
        cpu += other.cpu;
        wall += other.wall;
        return *this;
    }
};

template <class Frame>
Clocks TimeBlock(Frame frame) {
    Clocks start = Clocks::Now();
    for (int i = 0; i < BlockFrames; ++i) frame();
    Clocks end = Clocks::Now();
    return {end.cpu - start.cpu, end.wall - start.wall};
}

// Every box collider of the running match (the level's gate, lanes and triggers) as the box it fills in
// world space.
std::vector<FloorCrowd::Box> LevelBoxes() {
    std::vector<FloorCrowd::Box> boxes;
    for (const auto& collider : Platform::World::Current().FindAll<Platform::BoxCollider>()) {
        glm::mat4 toWorld = collider->Transform().LocalToWorld();
        FloorCrowd::Box box{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 side(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f);
            glm::vec3 point(toWorld * glm::vec4(collider->Center() + side * collider->Size(), 1));
            box.low = glm::min(box.low, point);
            box.high = glm::max(box.high, point);
        }
        boxes.push_back(box);
    }
    return boxes;
}

std::vector<FloorCrowd::Soldier> FieldSoldiers(int soldiers) {
    std::vector<FloorCrowd::Soldier> crowd;
    for (int i = 0; i < soldiers; ++i) {
        MatchField::Place place = MatchField::PlaceOf(i, soldiers);
        crowd.push_back({place.position, place.rotation, MatchField::Speed, place.ally});
    }
    return crowd;
}

void MatchAgainstFloor(benchmark::State& state) {
    auto soldiers = static_cast<int>(state.range(0));
    MatchField match(soldiers);
    if (!match.Error().empty()) return state.SkipWithError(match.Error().c_str());
    FloorCrowd floor(
        FloorSoldierKind::Load(std::string(GATEHOLD_SOURCE_DIR) + "/assets", "templates/ally.json"),
        FieldSoldiers(soldiers), LevelBoxes());
    // Its storage grown, as the match's.
    floor.Step(MatchField::FrameTime);

    Clocks floorTime, matchTime;
    std::int64_t allocationsBefore = AllocationCounter::Count();
    std::int64_t allocations = 0;
    bool floorFirst = true;
    for (auto _ : state) {
        auto floorBlock = [&] { floorTime += TimeBlock([&] { floor.Step(MatchField::FrameTime); }); };
        auto matchBlock = [&] {
            std::int64_t before = AllocationCounter::Count();
            matchTime += TimeBlock([&] { match.Frame(); });
            allocations += AllocationCounter::Count() - before;
        };
        if (floorFirst) {
            floorBlock();
            matchBlock();
        } else {
            matchBlock();
            floorBlock();
        }
        floorFirst = !floorFirst;
    }
    if (!match.Intact()) return state.SkipWithError("soldiers left the field during the measure");
    if (AllocationCounter::Count() - allocationsBefore > allocations)
        return state.SkipWithError("the floor allocated on the heap during the measure");

    double frames = static_cast<double>(state.iterations()) * BlockFrames;
    state.counters["floor cpu"] = floorTime.cpu / frames;
    state.counters["match cpu"] = matchTime.cpu / frames;
    state.counters["floor wall"] = floorTime.wall / frames;
    state.counters["match wall"] = matchTime.wall / frames;
    state.counters["match/floor cpu"] = matchTime.cpu / floorTime.cpu;
    state.counters["match cpu per soldier"] = matchTime.cpu / frames / soldiers;
    state.counters["allocations/frame"] = static_cast<double>(allocations) / frames;
    state.counters["floor pairs"] = static_cast<double>(floor.Touching().size());
    state.counters["level boxes"] = static_cast<double>(LevelBoxes().size());
}
BENCHMARK(MatchAgainstFloor)->Arg(1000)->Arg(10000)->Iterations(Blocks(30))->Unit(benchmark::kMillisecond);
BENCHMARK(MatchAgainstFloor)->Arg(100000)->Iterations(Blocks(30) / 10 + 1)->Unit(benchmark::kMillisecond);

}  // namespace
