#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

// A box of `Size()` edge lengths, aligned with its object's axes.
class BoxCollider : public Collider {
public:
    glm::vec3 Size() const { return _size; }
    void SetSize(glm::vec3 size) { _size = size; }

    ColliderShape Shape() const override;
    void Reflect(Fields& fields) override;

private:
    glm::vec3 _size{1};
};

}  // namespace Platform
