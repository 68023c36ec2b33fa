/*
 * Fills a bar in proportion to hit points and keeps it scaled to a body and parallel to the
 * screen. Creation registers the bar with HPBarFacing, whose step calls FollowSize and then
 * FaceCamera. OnStart records the rest pose that FollowSize scales from, so sizing does nothing
 * before it. A valid Setup must precede UpdateUI, which divides by the full hit points.
 */
#include "game/presentation/HPBarHandler.h"

#include <algorithm>

#include "game/presentation/HPBarFacing.h"
#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"

void HPBarHandler::Reflect(Platform::Fields& fields) {
    fields.Add("_hpForegroundImage", _hpForegroundImage);
    fields.Add("_faceCamera", _faceCamera);
    fields.Add("_sizeOf", _sizeOf);
    fields.Add("_minScale", _minScale, {0.0f, 1.0f});
}

void HPBarHandler::OnCreate() {
    _camera = Platform::Camera::Main();
    Platform::World::Current().Service<HPBarFacing>().Register(*this);
}

void HPBarHandler::OnStart() {
    // The body's starting scale becomes a divisor in FollowSize, so without a positive one no rest
    // pose is kept.
    if (!_sizeOf || _sizeOf->LocalScale().x <= 0) return;
    _rest = Rest{Transform().LocalPosition(), Transform().LocalScale(), _sizeOf->LocalScale().x};
}

void HPBarHandler::FollowSize() {
    if (!_rest || !_sizeOf) return;
    float ratio = std::max(_sizeOf->LocalScale().x / _rest->bodyScale, 0.0f);
    Transform().SetLocalPosition(_rest->position * ratio);
    // Only the size has a floor: at a ratio of 0.2 with _minScale 0.35, the offset shrinks to 0.2
    // but the size to 0.35.
    Transform().SetLocalScale(_rest->scale * std::max(ratio, _minScale));
}

void HPBarHandler::Setup(int hp) {
    _hp = hp;
    _currentHP = hp;
    if (hp <= 0) Platform::Log::Error("HP cannot be less than 1");
}

void HPBarHandler::UpdateUI(int currentHP) {
    if (_hp <= 0) {
        Platform::Log::Error("HP not initialized");
        return;
    }
    _currentHP = std::clamp(currentHP, 0, _hp);
    if (!_hpForegroundImage) {
        Platform::Log::Error("Missing HP Foreground Image");
        return;
    }
    _hpForegroundImage->SetFillAmount(static_cast<float>(_currentHP) / static_cast<float>(_hp));
}

void HPBarHandler::FaceCamera() {
    if (!_faceCamera || !_camera) return;
    glm::quat view = _camera->Transform().Rotation();
    Transform().SetRotation(Platform::LookRotation(view * glm::vec3(0, 0, -1), view * glm::vec3(0, 1, 0)));
}
