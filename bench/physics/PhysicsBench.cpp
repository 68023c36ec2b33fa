// The collision step and ray casts over a crowded field: 2,000 colliders that all move every frame,
// 200 of them triggers (boxes, spheres and capsules), in a 60 x 60 area.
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
    state.counters["contacts/frame"] = benchmark::Counter(double(ContactCounter::contacts) / state.iterations());
}
BENCHMARK(CollisionStep)->Unit(benchmark::kMillisecond);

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
