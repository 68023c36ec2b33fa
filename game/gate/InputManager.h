#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Camera;
}

// Turns a tap into a switch of the gate the tap hits, while the match is being played.
class InputManager : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;
    // Finds the main camera.
    void OnCreate() override;
    void OnFrame() override;

private:
    std::uint32_t _gateLayer = 0;  // layer mask a tap's ray may hit
    Platform::Ref<Platform::Camera> _camera;
};
