#include "game/gate/InputManager.h"

#include "game/gate/Gate.h"
#include "game/match/GameManager.h"
#include "game/match/Services.h"
#include "platform/camera/Camera.h"
#include "platform/data/Fields.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

void InputManager::Reflect(Platform::Fields& fields) {
    fields.Add("_gateLayer", _gateLayer);
}

void InputManager::OnCreate() {
    _camera = Platform::Camera::Main();
    if (!_camera) Platform::Log::Error("Missing expected Camera on the object tagged MainCamera");
}

// Only the frame of the press counts, and only while the match is played. The first collider of the
// gate layers along the ray takes the tap, even when it belongs to no gate.
void InputManager::OnFrame() {
    auto gameManager = Services::Find(&Services::GameManager);
    if (!gameManager || gameManager->GameState() != GameState::Game) return;
    if (!Platform::Pointer::WentDown() || !_camera) return;
    auto hit =
        Platform::Physics::CastRay(_camera->RayThroughScreenPoint(Platform::Pointer::Position()), _gateLayer);
    if (!hit || !hit->collider) return;
    if (auto gate = hit->collider->FindInParents<Gate>()) gate->SwitchState();
}
