/*
 * Checks how scenes are added, replaced and unloaded, using a loader that builds them in code. The
 * fixture installs the loader and loads scene 0 at once; loads asked for through Scenes are only
 * carried out as frames are stepped. Objects kept across loads have to outlive the scene they came
 * from, yet still be destroyed properly when something asks for it.
 */
#include <gtest/gtest.h>

#include "platform/core/Scenes.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

// Builds scene N as one object named "Scene<N>" (scene 0 also holds one object kept across loads).
struct CodeSceneLoader : SceneLoader {
    int loads = 0;
    bool Load(int buildIndex, World& world) override {
        ++loads;
        Scene& scene = world.AddScene("Scene" + std::to_string(buildIndex), buildIndex);
        auto object = std::make_shared<SceneObject>("Scene" + std::to_string(buildIndex));
        SceneObject& created = *object;
        scene.Adopt(object);
        std::vector<SceneObject*> live{&created};
        if (buildIndex == 0) {
            auto kept = std::make_shared<SceneObject>("Kept");
            scene.Adopt(kept);
            live.push_back(kept.get());
            // Both objects go live together as part of scene 0, and only then is the kept one
            // moved out of it.
            world.MakeLive(live);
            kept->KeepAcrossLoads();
            return true;
        }
        world.MakeLive(live);
        return true;
    }
};

// Counts destructions; destroying it destroys `alsoDestroy` too.
struct Teardown : Component {
    // OnDestroy writes through this without a check, so it has to be set before the object can be
    // destroyed, and the counter has to outlive the component.
    int* destroyed = nullptr;
    Ref<SceneObject> alsoDestroy;
    void OnDestroy() override {
        ++*destroyed;
        if (alsoDestroy) World::Current().Destroy(*alsoDestroy);
    }
};

class SceneLoadTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        world.SetSceneLoader(loader);
        // LoadNow finishes before it returns, so tests begin with scene 0 in place and need no
        // frame for it.
        ASSERT_TRUE(world.LoadNow(0));
    }
    // Looks at active objects only: an inactive one of that name counts as absent.
    static bool Has(const std::string& name) {
        bool found = false;
        World::Current().ForEachActiveObject([&](SceneObject& object) { found |= object.Name() == name; });
        return found;
    }
    std::shared_ptr<CodeSceneLoader> loader = std::make_shared<CodeSceneLoader>();
};

TEST_F(SceneLoadTest, AdditiveLoadFinishesOnALaterFrame) {
    SceneLoad load = Scenes::LoadAdditive(1);
    EXPECT_FALSE(load.IsDone());
    EXPECT_FALSE(Has("Scene1"));
    Frames(1);
    EXPECT_TRUE(load.IsDone());
    EXPECT_TRUE(load.Succeeded());
    EXPECT_TRUE(Has("Scene0"));
    EXPECT_TRUE(Has("Scene1"));
}

TEST_F(SceneLoadTest, ReloadReplacesScenesButKeepsKeptObjects) {
    Ref<SceneObject> kept;
    Ref<SceneObject> old;
    world.ForEachActiveObject([&](SceneObject& object) {
        // Held as refs because the reload destroys one of these objects, and a ref can be asked
        // afterwards whether it is empty.
        if (object.Name() == "Kept") kept = object.Self();
        if (object.Name() == "Scene0") old = object.Self();
    });
    Scenes::LoadAdditive(1);
    Frames(1);
    Scenes::Load(0);
    EXPECT_TRUE(old);  // the reload happens at the end of the frame
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(Has("Scene1"));
    EXPECT_TRUE(Has("Scene0"));
    // The reload builds a second kept object beside the first, but both sit in the one kept scene,
    // so the count is 2.
    EXPECT_EQ(world.LoadedScenes().size(), 2u);  // the kept scene and scene 0
}

TEST_F(SceneLoadTest, AKeptObjectDestroyedByAnUnloadingSceneIsDestroyedInFull) {
    int destroyed = 0;
    SceneObject& helper = Create("Helper");
    helper.KeepAcrossLoads();
    helper.Add<Teardown>().destroyed = &destroyed;
    auto& owner = Create("Owner").Add<Teardown>();
    owner.destroyed = &destroyed;
    // The load alone would spare the helper; only the owner's OnDestroy brings it down. The two
    // calls counted are the owner's and the helper's.
    owner.alsoDestroy = helper.Self();
    Ref<SceneObject> kept = helper.Self();

    Scenes::Load(1);
    // The load comes at the end of the first frame, so a destruction requested while unloading has
    // another frame to finish.
    Frames(2);
    EXPECT_EQ(destroyed, 2);  // the helper's OnDestroy ran too
    EXPECT_FALSE(kept);
}

}  // namespace
