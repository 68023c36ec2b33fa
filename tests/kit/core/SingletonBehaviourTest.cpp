/*
 * Drives two singleton components through a simulated world, one tied to a scene and one kept for
 * the whole application, and checks which instance wins. The static awakening counters outlive a
 * single test, so SetUp zeroes them and installs a loader that builds numbered scenes on demand.
 * The tests then add components or load scenes, run a frame where something was destroyed, and
 * compare Instance() with the object expected to rule.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/core/SceneSingletonBehaviour.h"
#include "kit/core/SingletonBehaviour.h"
#include "platform/core/Scenes.h"
#include "tests/support/WorldTest.h"

using namespace Platform;
using namespace ZeltoGameKit::Core;

namespace {

struct Registry : SceneSingletonBehaviour<Registry> {
    // Counts accepted instances only: two Registry components in one scene still leave it at 1,
    // because a rejected duplicate does not reach the hook.
    static inline int awakenings = 0;
    void SingletonBehaviourAwake() override { ++awakenings; }
};

struct AppCore : SingletonBehaviour<AppCore> {
    static inline int awakenings = 0;
    void SingletonBehaviourAwake() override { ++awakenings; }
};

// Gives the duplicate's object a second component, so it holds more than the singleton when it is
// destroyed.
struct Marker : Component {};

// Scene N: one object "Registry<N>" with a Registry and one "Core<N>" with an AppCore.
struct SingletonScenes : SceneLoader {
    bool Load(int buildIndex, World& world) override {
        Scene& scene = world.AddScene("Scene" + std::to_string(buildIndex), buildIndex);
        std::vector<SceneObject*> live;
        for (const char* name : {"Registry", "Core"}) {
            auto object = std::make_shared<SceneObject>(name + std::to_string(buildIndex));
            if (std::string(name) == "Registry") {
                object->Add<Registry>();
            } else {
                object->Add<AppCore>();
            }
            // The local shared_ptr ends with each pass of the loop, so this raw pointer stays
            // usable only because the scene adopts the object on the next line.
            live.push_back(object.get());
            scene.Adopt(object);
        }
        // Both objects go live in one batch, after each has its component and belongs to the
        // scene.
        world.MakeLive(live);
        return true;
    }
};

class SingletonBehaviourTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Registry::awakenings = 0;
        AppCore::awakenings = 0;
        world.SetSceneLoader(std::make_shared<SingletonScenes>());
    }
};

TEST_F(SingletonBehaviourTest, ADuplicateInTheSameSceneDestroysItsWholeObject) {
    auto& first = Create("First").Add<Registry>();
    auto& second = Create("Second");
    second.Add<Marker>();
    second.Add<Registry>();
    // Taken while the object is alive: a Ref turns false after destruction, whereas the plain
    // reference must not be touched then.
    Ref<SceneObject> duplicate = second.Self();
    Frames(1);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(Registry::Instance().Get(), &first);
    EXPECT_EQ(Registry::awakenings, 1);
}

TEST_F(SingletonBehaviourTest, NothingIsAnInstanceBeforeOneIsAcceptedOrAfterItIsDestroyed) {
    EXPECT_FALSE(Registry::Instance());
    auto& object = Create();
    object.Add<Registry>();
    EXPECT_TRUE(Registry::Instance());
    Scenes::Destroy(object);
    Frames(1);
    EXPECT_FALSE(Registry::Instance());

    auto& next = Create().Add<Registry>();
    EXPECT_EQ(Registry::Instance().Get(), &next);
    // The destroyed instance counted once and its successor once, so a freed slot accepts a
    // newcomer as fully as the first time.
    EXPECT_EQ(Registry::awakenings, 2);
}

TEST_F(SingletonBehaviourTest, TheNextScenesFirstInstanceIsAcceptedAndTheApplicationWideOneSurvives) {
    ASSERT_TRUE(world.LoadNow(0));
    auto registry = Registry::Instance();
    auto core = AppCore::Instance();
    ASSERT_TRUE(registry);
    ASSERT_TRUE(core);
    // Acceptance moved the object out of Scene0 into the kept scene, which is why loading scene 1
    // below does not take it away.
    EXPECT_EQ(core->Object().OwnerScene(), &world.KeptScene());

    ASSERT_TRUE(world.LoadNow(1));
    Frames(1);
    EXPECT_FALSE(registry);
    ASSERT_TRUE(Registry::Instance());
    EXPECT_EQ(Registry::Instance()->Object().Name(), "Registry1");
    // One awakening for Registry0 and one for Registry1, while AppCore below stays at 1 across the
    // same two loads.
    EXPECT_EQ(Registry::awakenings, 2);

    // Scene 1's own AppCore was a duplicate: its object is gone and the kept one still rules.
    EXPECT_EQ(AppCore::Instance().Get(), core.Get());
    EXPECT_EQ(AppCore::awakenings, 1);
    bool duplicateLeft = false;
    // The |= gathers the answer over the whole walk; a plain assignment would report only the last
    // object visited.
    world.ForEachActiveObject([&](SceneObject& object) { duplicateLeft |= object.Name() == "Core1"; });
    EXPECT_FALSE(duplicateLeft);
}

TEST_F(SingletonBehaviourTest, AwaitInstanceResumesOnAFrameAfterAnInstanceIsAccepted) {
    auto waiting = Registry::AwaitInstance();
    Frames(3);
    EXPECT_FALSE(waiting.IsDone());

    auto& registry = Create().Add<Registry>();
    // Accepting an instance does not resume the waiter on the spot; it needs the next frame.
    EXPECT_FALSE(waiting.IsDone());
    Frames(1);
    ASSERT_TRUE(waiting.IsDone());
    EXPECT_EQ(waiting.Result().Get(), &registry);

    // With an instance already present the task is done on return, without a frame in between.
    auto immediate = Registry::AwaitInstance();
    ASSERT_TRUE(immediate.IsDone());
    EXPECT_EQ(immediate.Result().Get(), &registry);
}

}  // namespace
