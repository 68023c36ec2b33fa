#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "game/soldiers/HitPointsDisplay.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Camera;
class Image;
class Transform;
}  // namespace Platform

// A hit-point bar above a unit: its foreground image is filled in proportion to the hit points left, and
// it turns to stay parallel to the screen (HPBarFacing does that after the frame's movement). With
// `_sizeOf` set (the unit's body, which may shrink) the bar keeps to the body's size: its height above the
// unit and its own size change with the body's scale, its size no smaller than `_minScale` of its own.
class HPBarHandler : public Platform::Component, public HitPointsDisplay {
public:
    void Reflect(Platform::Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;

    // The unit's full hit points; stored even when invalid (0 or less), which is reported.
    void Setup(int hp) override;
    // Shows `currentHP`, held between 0 and the full hit points. Reported and ignored before a valid Setup.
    void UpdateUI(int currentHP) override;
    // Turns the bar so that its forward axis is the camera's backward axis and its up the camera's up.
    void FaceCamera();
    // Places and sizes the bar after the body it follows; nothing without one.
    void FollowSize();

    int CurrentHP() const { return _currentHP; }

private:
    Platform::Ref<Platform::Image> _hpForegroundImage;
    bool _faceCamera = true;
    Platform::Ref<Platform::Camera> _camera;
    Platform::Ref<Platform::Transform> _sizeOf;
    float _minScale = 0.35f;
    // The bar's place and size, and the body's scale, as they were at the start.
    struct Rest {
        glm::vec3 position;
        glm::vec3 scale;
        float bodyScale;
    };
    std::optional<Rest> _rest;
    std::int32_t _hp = 0;
    std::int32_t _currentHP = 0;
};
