// The collision step and ray casts over a crowded field: 2,000 colliders that all move every frame,
// 200 of them triggers (boxes, spheres and capsules), in a 60 x 60 area; and the collision step over a
// crowd running at the gate as a match's soldiers do, and over one milling about among a gate and a
// castle. The crowds run twice: with their trigger spheres in the sphere grid, and in Bullet's
// broadphase as every collider was before the grid (the "ThroughBullet" runs), side by side.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

using namespace Platform;

namespace {

constexpr int ColliderCount = 2000;
constexpr int TriggerCount = 200;
constexpr float HalfField = 30;

// Counts contacts so that delivery is part of the measured work.
struct ContactCounter : Component {
    static inline std::int64_t contacts = 0;
    void OnTriggerContact(Collider&) override { ++contacts; }
};

struct Walker {
    Ref<Transform> transform;
    glm::vec3 velocity;
};

class Field {
public:
    Field() : _random(7) {
        std::uniform_real_distribution<float> place(-HalfField, HalfField), speed(-0.1f, 0.1f);
        for (int i = 0; i < ColliderCount; ++i) {
            auto& object = _world.CreateObject("Walker");
            object.SetLayer(i % 4);
            object.Transform().SetPosition({place(_random), 0, place(_random)});
            Collider& collider = AddShape(object, i % 3);
            collider.SetTrigger(i < TriggerCount);
            object.Add<ContactCounter>();
            _walkers.push_back({object.TransformRef(), {speed(_random), 0, speed(_random)}});
        }
        _physics = &_world.Service<PhysicsWorld>();
    }

    // Every collider takes a step, bouncing off the field's edges, then the collision step runs.
    void Frame() {
        for (auto& walker : _walkers) {
            glm::vec3 position = walker.transform->Position() + walker.velocity;
            for (int axis : {0, 2}) {
                if (std::abs(position[axis]) > HalfField) walker.velocity[axis] = -walker.velocity[axis];
            }
            walker.transform->SetPosition(position);
        }
        _physics->Step();
    }

    std::mt19937& Random() { return _random; }

private:
    static Collider& AddShape(SceneObject& object, int kind) {
        if (kind == 0) return object.Add<BoxCollider>();
        if (kind == 1) return object.Add<SphereCollider>();
        return object.Add<CapsuleCollider>();
    }

    World _world;
    std::mt19937 _random;
    std::vector<Walker> _walkers;
    PhysicsWorld* _physics = nullptr;
};

void CollisionStep(benchmark::State& state) {
    Field field;
    field.Frame();
    ContactCounter::contacts = 0;
    for (auto _ : state) field.Frame();
    state.counters["contacts/frame"] =
        benchmark::Counter(double(ContactCounter::contacts) / state.iterations());
}
BENCHMARK(CollisionStep)->Unit(benchmark::kMillisecond);

// 1,000 or 10,000 runners 2.4 m apart in rows of 25, each a root object with a soldier's sphere trigger
// and 16 parts below it (so that the roots lie apart in memory, as cloned soldiers do), all running at
// 20 m/s, 1/60 s a step: nothing touches. Each step moves every runner, then runs the collision step.
void RunCrowd(benchmark::State& state, bool sphereGrid) {
    constexpr int Columns = 25, Parts = 16;
    constexpr float Spacing = 2.4f, Stride = 20.0f / 60;
    World world;
    auto& physics = world.Service<PhysicsWorld>();
    physics.SetGridForTriggerSpheres(sphereGrid);
    std::vector<Ref<Transform>> runners;
    for (int i = 0; i < state.range(0); ++i) {
        auto& runner = world.CreateObject("Runner");
        runner.Transform().SetPosition({(static_cast<float>(i % Columns) - (Columns - 1) / 2.0f) * Spacing, 0,
                                        300 + static_cast<float>(i / Columns) * Spacing});
        auto& sphere = runner.Add<SphereCollider>();
        sphere.SetTrigger(true);
        sphere.SetCenter({0, 1, 0});
        sphere.SetRadius(0.6f);
        for (int part = 0; part < Parts; ++part)
            world.CreateObject("Part").Transform().SetParent(runner.TransformRef(), false);
        runners.push_back(runner.TransformRef());
    }
    auto step = [&] {
        for (auto& runner : runners)
            runner->SetLocalPosition(runner->LocalPosition() - glm::vec3(0, 0, Stride));
        physics.Step();
    };
    step();
    for (auto _ : state) step();
    state.counters["per runner"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void RunningCrowd(benchmark::State& state) {
    RunCrowd(state, true);
}
void RunningCrowdThroughBullet(benchmark::State& state) {
    RunCrowd(state, false);
}
BENCHMARK(RunningCrowd)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RunningCrowdThroughBullet)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 1,000 soldiers' trigger spheres wandering about a 40 x 40 field, about one in three touching another at
// any time, among a gate's doors and a castle's trigger (boxes in Bullet's broadphase): contacts start and
// end every step.
void MillCrowd(benchmark::State& state, bool sphereGrid) {
    constexpr int Soldiers = 1000;
    constexpr float HalfSide = 20;
    World world;
    auto& physics = world.Service<PhysicsWorld>();
    physics.SetGridForTriggerSpheres(sphereGrid);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(-HalfSide, HalfSide), wander(-0.05f, 0.05f);
    std::vector<Walker> soldiers;
    for (int i = 0; i < Soldiers; ++i) {
        auto& soldier = world.CreateObject("Soldier");
        soldier.Transform().SetPosition({place(random), 0, place(random)});
        auto& sphere = soldier.Add<SphereCollider>();
        sphere.SetTrigger(true);
        sphere.SetCenter({0, 1, 0});
        sphere.SetRadius(0.6f);
        soldier.Add<ContactCounter>();
        soldiers.push_back({soldier.TransformRef(), {wander(random), 0, wander(random)}});
    }
    for (float x : {-3.0f, 3.0f}) {
        auto& door = world.CreateObject("Door");
        door.Transform().SetPosition({x, 1.5f, 0});
        door.Add<BoxCollider>().SetSize({5, 3, 0.5f});
    }
    auto& castle = world.CreateObject("Castle");
    castle.Transform().SetPosition({0, 1, -15});
    auto& castleBox = castle.Add<BoxCollider>();
    castleBox.SetTrigger(true);
    castleBox.SetSize({40, 2, 8});
    auto step = [&] {
        for (auto& soldier : soldiers) {
            glm::vec3 position = soldier.transform->Position() + soldier.velocity;
            for (int axis : {0, 2}) {
                if (std::abs(position[axis]) > HalfSide) soldier.velocity[axis] = -soldier.velocity[axis];
            }
            soldier.transform->SetPosition(position);
        }
        physics.Step();
    };
    step();
    ContactCounter::contacts = 0;
    for (auto _ : state) step();
    state.counters["contacts/frame"] =
        benchmark::Counter(double(ContactCounter::contacts) / state.iterations());
}
void MillingCrowd(benchmark::State& state) {
    MillCrowd(state, true);
}
void MillingCrowdThroughBullet(benchmark::State& state) {
    MillCrowd(state, false);
}
BENCHMARK(MillingCrowd)->Unit(benchmark::kMicrosecond);
BENCHMARK(MillingCrowdThroughBullet)->Unit(benchmark::kMicrosecond);

// Rays as a tap casts them: from a camera above and behind the field, down through a random point of it,
// against one layer.
void RayCast(benchmark::State& state) {
    Field field;
    field.Frame();
    std::uniform_real_distribution<float> place(-HalfField, HalfField);
    std::vector<Ray> rays;
    for (int i = 0; i < 1024; ++i) {
        glm::vec3 target{place(field.Random()), 0, place(field.Random())};
        glm::vec3 eye{0, 40, -50};
        rays.push_back({eye, target - eye});
    }
    std::size_t next = 0;
    std::int64_t hits = 0;
    for (auto _ : state) {
        auto hit = Physics::CastRay(rays[next++ % rays.size()], 1u << 1);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit rate"] = benchmark::Counter(double(hits) / state.iterations());
}
BENCHMARK(RayCast)->Unit(benchmark::kMicrosecond);

}  // namespace
