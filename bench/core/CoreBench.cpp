#include <benchmark/benchmark.h>

#include "kit/core/Subject.h"
#include "platform/core/Component.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

using namespace Platform;

namespace {

struct Counter : Component {
    int frames = 0;
    void OnFrame() override { ++frames; }
};
struct Idle : Component {};
// A second kind with frame work, as a soldier has a few.
struct Mover : Component {
    void OnFrame() override {
        Transform().SetLocalPosition(Transform().LocalPosition() + glm::vec3(0, 0, 0.01f));
    }
};

constexpr int Objects = 10000;

// Creating 10,000 objects of three components each, then destroying them all at the end of one frame.
void CreateAndDestroyObjects(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        std::vector<SceneObject*> created;
        created.reserve(Objects);
        for (int i = 0; i < Objects; ++i) {
            SceneObject& object = world.CreateObject("Soldier");
            object.Add<Counter>();
            object.Add<Idle>();
            object.Add<Idle>();
            created.push_back(&object);
        }
        for (SceneObject* object : created) Scenes::Destroy(*object);
        world.Step(1.0f / 60);
    }
}
BENCHMARK(CreateAndDestroyObjects)->Unit(benchmark::kMillisecond);

// One frame over 10,000 components that each do a little work.
void FrameOverComponents(benchmark::State& state) {
    World world;
    for (int i = 0; i < Objects; ++i) world.CreateObject("Soldier").Add<Counter>();
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(FrameOverComponents)->Unit(benchmark::kMicrosecond);

// One frame over 10,000 objects made like soldiers: two kinds with frame work and one without, each.
void FrameOverSoldierLikeObjects(benchmark::State& state) {
    World world;
    for (int i = 0; i < Objects; ++i) {
        SceneObject& object = world.CreateObject("Soldier");
        object.Add<Counter>();
        object.Add<Idle>();
        object.Add<Mover>();
    }
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(FrameOverSoldierLikeObjects)->Unit(benchmark::kMicrosecond);

// The world position of the last limb of a chain of three below each of 10,000 roots: what reading
// where a soldier's hand or weapon is costs.
void WorldPositionOfLimbs(benchmark::State& state) {
    World world;
    std::vector<Ref<Platform::Transform>> limbs;
    for (int i = 0; i < Objects; ++i) {
        Ref<Platform::Transform> parent = world.CreateObject("Soldier").TransformRef();
        parent->SetLocalPosition({static_cast<float>(i), 0, 0});
        for (int depth = 0; depth < 3; ++depth) {
            Ref<Platform::Transform> limb = world.CreateObject("Limb").TransformRef();
            limb->SetParent(parent, false);
            limb->SetLocalPosition({0, 0.5f, 0});
            parent = limb;
        }
        limbs.push_back(parent);
    }
    for (auto _ : state) {
        glm::vec3 sum(0);
        for (auto& limb : limbs) sum += limb->Position();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(WorldPositionOfLimbs)->Unit(benchmark::kMicrosecond);

// One value delivered to 10 observers (the goal: at most 30 ns).
void SubjectDelivery(benchmark::State& state) {
    ZeltoGameKit::Core::Subject<int> subject(1);
    int sum = 0;
    std::vector<std::shared_ptr<ZeltoGameKit::Core::Observer<int>>> observers;
    for (int i = 0; i < 10; ++i) observers.push_back(subject.Subscribe([&sum](int value) { sum += value; }));
    int value = 0;
    for (auto _ : state) subject.Submit(++value);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(SubjectDelivery)->Unit(benchmark::kNanosecond);

}  // namespace
