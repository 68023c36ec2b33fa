#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Ray.h"

namespace Platform {

// A perspective camera that looks along its transform's Forward() (+z), with x to the right of the
// screen and y up. Screen points are pixels from the bottom-left corner of ScreenInfo::Size().
class Camera : public Component {
public:
    // Vertical field of view in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float Near() const { return _near; }
    void SetNear(float distance) { _near = distance; }
    float Far() const { return _far; }
    void SetFar(float distance) { _far = distance; }

    // The camera on the first active object tagged "MainCamera", or empty.
    static Ref<Camera> Main();

    // The ray from the near plane through a screen point, with a unit direction.
    Ray RayThroughScreenPoint(glm::vec2 screenPoint) const;
    // x, y: the screen point of a world position; z: its depth along the camera's forward axis (negative
    // behind the camera, where x and y mean nothing).
    glm::vec3 ScreenPointOf(glm::vec3 world) const;

    // World to view space, in the renderer's convention: the camera looks down view -z, x right, y up.
    // Its determinant is negative (x right, y up, z forward is left-handed to OpenGL), which reverses the
    // winding of triangles on screen: the renderer chooses its front face accordingly.
    glm::mat4 ViewMatrix() const;
    // View to clip space for the current screen's aspect (OpenGL depth range -1 to 1).
    glm::mat4 ProjectionMatrix() const;

    void Reflect(Fields& fields) override;

private:
    float _fieldOfView = 60;
    float _near = 0.3f;
    float _far = 1000;
};

}  // namespace Platform
