#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/core/Ref.h"

class Gate;
namespace Platform {
class Camera;
}

// Where a player taps to work a gate: the centre of the gate's tap collider (the one on the gate layer, on
// the gate's object or below it), as the main camera shows it. Gates are numbered in scene order.
class GateTargets {
public:
    explicit GateTargets(int gateLayer) : _gateLayer(gateLayer) {}

    // The gates of the loaded scenes, in scene order.
    static std::vector<Platform::Ref<Gate>> Gates();

    // The world centre of the gate's tap collider; empty when it has none on the gate layer.
    std::optional<glm::vec3> TapCentre(const Gate& gate) const;
    // That centre on the screen; empty as well without a main camera or when it lies behind the camera.
    std::optional<glm::vec2> TapPoint(const Gate& gate) const;
    // The same for the gate of that scene-order index; empty for an index with no gate.
    std::optional<glm::vec2> TapPoint(int gateIndex) const;
    // Half the thickness of the gate's first door (a box collider tagged as the gate's, below it), as
    // its scale makes it; 0 for a gate without one.
    static float DoorHalfThickness(const Gate& gate);
    // Seconds the gate's doors take to open, as its animation controller plays them: the first layer's
    // transition that setting "open" takes, at the controller's speed; 0 for a gate without one.
    static float DoorSeconds(const Gate& gate);

private:
    int _gateLayer;
    mutable Platform::Ref<Platform::Camera> _camera;
};
