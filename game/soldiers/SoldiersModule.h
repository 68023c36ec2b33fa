#pragma once

// Registers the soldier, combat and level-helper components under the names scene data uses.
class SoldiersModule {
public:
    static void RegisterTypes();
};
