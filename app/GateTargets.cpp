#include "app/GateTargets.h"

#include <algorithm>

#include "game/gate/Gate.h"
#include "game/gate/SoldierDeathByGate.h"
#include "platform/animation/AnimationController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scenes.h"
#include "platform/physics/BoxCollider.h"

using Platform::Ref;

namespace {

// The first active collider on `layer` in the hierarchy below `node` (itself first), depth first.
Ref<Platform::Collider> ColliderOnLayer(const Platform::Transform& node, int layer) {
    const auto& object = node.Object();
    // An inactive object rules out its whole branch, children included.
    if (!object.ActiveInHierarchy()) return {};
    if (object.Layer() == layer) {
        if (auto collider = object.Get<Platform::Collider>()) return collider;
    }
    for (auto& child : node.Children()) {
        if (auto found = ColliderOnLayer(*child, layer)) return found;
    }
    return {};
}

// The first box collider tagged as a door in the hierarchy below `node` (itself first), depth first.
Ref<Platform::BoxCollider> Door(const Platform::Transform& node) {
    const auto& object = node.Object();
    if (object.CompareTag(SoldierDeathByGate::GateTag)) {
        if (auto door = object.Get<Platform::BoxCollider>()) return door;
    }
    for (auto& child : node.Children()) {
        if (auto found = Door(*child)) return found;
    }
    return {};
}

// Whether the transition waits for the gate's "open" to be set.
bool TakenOnOpen(const Platform::AnimatorControllerAsset::Transition& transition) {
    return std::any_of(transition.conditions.begin(), transition.conditions.end(), [](const auto& condition) {
        return condition.parameter == "open" && condition.mode == Platform::AnimatorConditionMode::If;
    });
}

}  // namespace

std::vector<Ref<Gate>> GateTargets::Gates() {
    return Platform::Scenes::FindAll<Gate>();
}

std::optional<glm::vec3> GateTargets::TapCentre(const Gate& gate) const {
    auto collider = ColliderOnLayer(gate.Transform(), _gateLayer);
    if (!collider) return std::nullopt;
    return collider->Transform().TransformPoint(collider->Center());
}

std::optional<glm::vec2> GateTargets::TapPoint(const Gate& gate) const {
    auto centre = TapCentre(gate);
    // Finding the camera walks the whole scene: it is found again only once the one found is gone.
    if (!_camera) _camera = Platform::Camera::Main();
    if (!centre || !_camera) return std::nullopt;
    glm::vec3 point = _camera->ScreenPointOf(*centre);
    if (point.z <= 0) return std::nullopt;
    return glm::vec2(point);
}

std::optional<glm::vec2> GateTargets::TapPoint(int gateIndex) const {
    auto gates = Gates();
    // The index is a position in the list from Gates: with three gates, 0 to 2 pass.
    if (gateIndex < 0 || gateIndex >= static_cast<int>(gates.size())) return std::nullopt;
    return TapPoint(*gates[gateIndex]);
}

float GateTargets::DoorHalfThickness(const Gate& gate) {
    auto door = Door(gate.Transform());
    return door ? door->Size().z * door->Transform().LossyScale().z / 2 : 0;
}

float GateTargets::DoorSeconds(const Gate& gate) {
    auto controller = gate.Get<Platform::AnimationController>();
    const auto& asset = controller ? controller->Controller() : nullptr;
    if (!asset || asset->layers.empty() || controller->Speed() <= 0) return 0;
    // Whichever state the gate starts in: a level may start its gate open.
    for (const auto& state : asset->layers.front().states) {
        auto opening = std::find_if(state.transitions.begin(), state.transitions.end(), TakenOnOpen);
        if (opening != state.transitions.end()) return opening->duration / controller->Speed();
    }
    return 0;
}
