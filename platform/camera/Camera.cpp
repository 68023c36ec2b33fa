/*
 * Turns screen points into world rays and world positions back into screen points, both through
 * the plane one unit ahead of the camera, and builds the view and projection matrices. The screen
 * size is read on each call, so results follow a resize with nothing to refresh.
 */
#include "platform/camera/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/input/ScreenInfo.h"

namespace Platform {
namespace {
// A height of zero gives a square aspect instead of a division by zero.
float Aspect(glm::vec2 screen) {
    return screen.y > 0 ? screen.x / screen.y : 1.0f;
}
}  // namespace

void Camera::Reflect(Fields& fields) {
    fields.Add("fieldOfView", _fieldOfView);
    fields.Add("near", _near);
    fields.Add("far", _far);
}

Ref<Camera> Camera::Main() {
    for (auto& object : World::Current().FindObjectsWithTag("MainCamera")) {
        if (auto camera = object->Get<Camera>()) return camera;
    }
    return {};
}

// Screen points map linearly onto the plane one unit ahead of the camera, spanning tan(fov / 2) up and
// down and as much more sideways as the screen is wider than tall.
Ray Camera::RayThroughScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 screen = ScreenInfo::Size();
    glm::vec2 ndc = screenPoint / screen * 2.0f - 1.0f;
    float halfHeight = std::tan(glm::radians(_fieldOfView) / 2);
    // At 60 degrees on a 1920x1080 screen, the point (1920, 540) has ndc (1, 0) and local (1.03,
    // 0, 1).
    glm::vec3 local{ndc.x * halfHeight * Aspect(screen), ndc.y * halfHeight, 1};
    glm::quat rotation = Transform().Rotation();
    // Local z is 1, so scaling by the near distance puts the origin on the near plane.
    return {Transform().Position() + rotation * (local * _near), glm::normalize(rotation * local)};
}

glm::vec3 Camera::ScreenPointOf(glm::vec3 world) const {
    glm::vec2 screen = ScreenInfo::Size();
    glm::vec3 local = glm::inverse(Transform().Rotation()) * (world - Transform().Position());
    float halfHeight = std::tan(glm::radians(_fieldOfView) / 2);
    glm::vec2 ndc{local.x / (local.z * halfHeight * Aspect(screen)), local.y / (local.z * halfHeight)};
    glm::vec2 point = (ndc + 1.0f) / 2.0f * screen;
    return {point, local.z};
}

glm::mat4 Camera::ViewMatrix() const {
    glm::mat4 pose =
        glm::translate(glm::mat4(1), Transform().Position()) * glm::mat4_cast(Transform().Rotation());
    // The flip comes after the inverse: a point 5 ahead has z 5 in camera space, then -5.
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(_fieldOfView), Aspect(ScreenInfo::Size()), _near, _far);
}

}  // namespace Platform
