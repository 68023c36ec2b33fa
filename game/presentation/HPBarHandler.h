#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Camera;
class Image;
}  // namespace Platform

// A hit-point bar above a unit: its foreground image is filled in proportion to the hit points left, and
// it turns to stay parallel to the screen (HPBarFacing does that after the frame's movement).
class HPBarHandler : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;
    void OnCreate() override;

    // The unit's full hit points; stored even when invalid (0 or less), which is reported.
    void Setup(int hp);
    // Shows `currentHP`, held between 0 and the full hit points. Reported and ignored before a valid Setup.
    void UpdateUI(int currentHP);
    // Turns the bar so that its forward axis is the camera's backward axis and its up the camera's up.
    void FaceCamera();

    int CurrentHP() const { return _currentHP; }

private:
    Platform::Ref<Platform::Image> _hpForegroundImage;
    bool _faceCamera = true;
    Platform::Ref<Platform::Camera> _camera;
    std::int32_t _hp = 0;
    std::int32_t _currentHP = 0;
};
