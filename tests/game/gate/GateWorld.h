#pragma once

#include <glm/glm.hpp>

#include "game/gate/Gate.h"
#include "game/gate/InputManager.h"
#include "platform/camera/Camera.h"
#include "platform/input/Pointer.h"
#include "tests/game/match/MatchWorld.h"

namespace Testing {

// A match world whose main scene also has the main camera (20 units in front of the gate, looking at
// it) and the tap handler working on the gate layer.
class GateWorld : public MatchWorld {
protected:
    void AddToMainScene(SceneBuilder& scene) override {
        auto& camera = scene.Object("Camera");
        camera.SetTag("MainCamera");
        camera.Transform().SetPosition({0, 2, -20});
        camera.Add<Platform::Camera>();
        data.Set(scene.Object("Input").Add<InputManager>(), "_gateLayer", 1u << GateLayer);
    }

    Gate& TheGate() { return *Registry().Gate(); }
    bool IsOpenSide() {
        auto state = TheGate().GateState();
        return state == GateState::Open || state == GateState::Opening;
    }
    // Lets a swing finish.
    void Settle() { Frames(static_cast<int>(GateSwingSeconds / FixedStep) + 5); }
    void OpenGate() {
        TheGate().SetState(true);
        Settle();
    }

    // A press at the screen point of a world position, held for `heldFrames`, then released.
    void Tap(glm::vec3 worldPosition, int heldFrames = 1) {
        glm::vec3 screen = Platform::Camera::Main()->ScreenPointOf(worldPosition);
        Platform::Pointer::Press({screen.x, screen.y});
        Frames(heldFrames);
        Platform::Pointer::Release({screen.x, screen.y});
        Frames();
    }
    static constexpr glm::vec3 RightDoor{2.5f, 2, 0};
};

}  // namespace Testing
