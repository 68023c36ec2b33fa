#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/gate/Gate.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/match/MatchFixture.h"

namespace Testing {

// The layer of the gates' tappable colliders in the test levels.
inline constexpr int GateLayer = 8;
// Seconds that a test gate takes to open or to close.
inline constexpr float GateSwingSeconds = 0.5f;

// A gate controller of the shape the game expects: a bool "open" and, on layer 0, a closed and an opened
// state with a transition each way.
inline std::shared_ptr<const Platform::AnimatorControllerAsset> GateControllerAsset() {
    auto toState = [](const char* state, const char* mode) {
        return nlohmann::json{{"to", state},
                              {"conditions", {{{"parameter", "open"}, {"mode", mode}}}},
                              {"duration", GateSwingSeconds},
                              {"interruptible", true}};
    };
    nlohmann::json data = {
        {"parameters", {{{"name", "open"}, {"type", "Bool"}, {"default", false}}}},
        {"layers",
         {{{"name", "Doors"},
           {"defaultState", "Closed"},
           {"states",
            {{{"name", "Closed"}, {"transitions", {toState("Opened", "If")}}},
             {{"name", "Opened"}, {"transitions", {toState("Closed", "IfNot")}}}}}}}},
    };
    TestData context;
    auto asset = Platform::AnimatorControllerAsset::Make(data, context);
    return std::static_pointer_cast<const Platform::AnimatorControllerAsset>(asset);
}

// A gate whose two doors carry the colliders that kill (tagged "Gate") and that taps hit (gate layer).
inline Platform::SceneObject& AddGate(SceneBuilder& scene, const std::string& name, glm::vec3 position) {
    auto& gate = scene.Object(name);
    gate.Transform().SetPosition(position);
    gate.Add<Platform::AnimationController>().SetController(GateControllerAsset());
    for (float side : {-1.0f, 1.0f}) {
        auto& door = scene.Object(side < 0 ? name + "/DoorLeft" : name + "/DoorRight", &gate);
        door.SetTag("Gate");
        door.SetLayer(GateLayer);
        door.Transform().SetLocalPosition({side * 2.5f, 2, 0});
        door.Add<Platform::BoxCollider>().SetSize({5, 4, 0.5f});
    }
    gate.Add<Gate>();
    return gate;
}

}  // namespace Testing
