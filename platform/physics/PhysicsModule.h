#pragma once

namespace Platform {

// Registers the collider types scene data can name: BoxCollider, SphereCollider, CapsuleCollider.
class PhysicsModule {
public:
    static void RegisterTypes();
};

}  // namespace Platform
