#pragma once

namespace Platform {

// Registers the Camera component type for scene data.
class CameraModule {
public:
    static void RegisterTypes();
};

}  // namespace Platform
