#pragma once

// Registers the scene's registry under the name scene data uses ("Services").
class RegistryModule {
public:
    static void RegisterTypes();
};
