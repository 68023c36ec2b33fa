// What the bot reads from the gate it plays: the doors' opening time comes from the gate's animation
// controller, so a slower or faster gate changes when the bot opens it for an ally.
#include <gtest/gtest.h>

#include <memory>

#include "app/GateTargets.h"
#include "platform/data/AssetLibrary.h"
#include "tests/game/match/GateController.h"

namespace {

using Platform::AnimationController;
using Platform::AnimatorControllerAsset;

class GateTargetsTest : public Testing::WorldTest {
protected:
    // A gate in a scene of its own, with the controller asset given (none for nullptr).
    Gate& GateWith(std::shared_ptr<const AnimatorControllerAsset> controller, float speed = 1) {
        auto& scene = world.AddScene("level", ++_scenes);
        Testing::SceneBuilder builder(scene);
        auto& object = builder.Object("Gate");
        // The doors that the game's controller swings.
        builder.Object("DoorLeft", &object);
        builder.Object("DoorRight", &object);
        if (controller) {
            auto& animator = object.Add<AnimationController>();
            animator.SetController(std::move(controller));
            animator.SetSpeed(speed);
        }
        auto& gate = object.Add<Gate>();
        world.MakeLive(builder.Built());
        return gate;
    }

    // One of the game's own gate controllers, as the level scenes and levels name them.
    static std::shared_ptr<const AnimatorControllerAsset> GameGateController(
        const std::string& path = "animation/gate.json") {
        std::string error;
        auto data = Platform::AssetLibrary(GATEHOLD_SOURCE_DIR "/assets").ReadJson(path, error);
        EXPECT_TRUE(data) << error;
        Testing::TestData context;
        return std::static_pointer_cast<const AnimatorControllerAsset>(
            AnimatorControllerAsset::Make(data.value_or(nlohmann::json::object()), context));
    }

private:
    int _scenes = 0;
};

TEST_F(GateTargetsTest, TheDoorTimeIsTheOpeningTransitionOfTheGatesController) {
    EXPECT_FLOAT_EQ(GateTargets::DoorSeconds(GateWith(Testing::GateControllerAsset())),
                    Testing::GateSwingSeconds);
    EXPECT_FLOAT_EQ(GateTargets::DoorSeconds(GateWith(GameGateController())), 0.4f)
        << "assets/animation/gate.json";
    EXPECT_FLOAT_EQ(GateTargets::DoorSeconds(GateWith(GameGateController("animation/gate_open.json"))), 0.4f)
        << "a gate that starts open swings as fast";
    EXPECT_FLOAT_EQ(GateTargets::DoorSeconds(GateWith(Testing::GateControllerAsset(), 2)),
                    Testing::GateSwingSeconds / 2)
        << "a controller played at twice the speed swings in half the time";
}

TEST_F(GateTargetsTest, AGateThatNeverSwingsHasNoDoorTime) {
    EXPECT_EQ(GateTargets::DoorSeconds(GateWith(nullptr)), 0) << "no controller";
    EXPECT_TRUE(log.ExpectError("Missing expected AnimationController component on the gate"));
    EXPECT_EQ(GateTargets::DoorSeconds(GateWith(Testing::GateControllerAsset(), 0)), 0)
        << "a frozen controller";
}

}  // namespace
