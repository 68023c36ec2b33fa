#pragma once

namespace Platform {

// Registers the UI component types with the scene loader.
class UiModule {
public:
    static void RegisterTypes();
};

}  // namespace Platform
