#pragma once

namespace Platform {

// Registers the render component types with the scene loader.
class RenderModule {
public:
    static void RegisterTypes();
};

}  // namespace Platform
