#pragma once

namespace Platform {

// Registers the navigation component types with the scene loader.
class NavModule {
public:
    static void RegisterTypes();
};

}  // namespace Platform
