#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace Platform {

// What the UI draws on an element: an Image, a TextureImage or a TextLabel. A graphic also takes the
// pointer for the UI: a press goes to the topmost raycast-target graphic under it, and from there to the
// nearest Button, Slider or ScrollContent above it. Fields: "color" [r, g, b, a], "raycastTarget".
class Graphic : public Component {
public:
    glm::vec4 Color() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }
    // The colour drawn: Color() times the tint of a pressed or disabled button.
    glm::vec4 DrawColor() const { return _color * _tint; }
    void SetTint(glm::vec4 tint) { _tint = tint; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    void Reflect(Fields& fields) override;

private:
    glm::vec4 _color{1};
    glm::vec4 _tint{1};
    bool _raycastTarget = true;
};

}  // namespace Platform
