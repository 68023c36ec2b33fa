#pragma once

// Registers the gate, input and tutorial components under the names scene data uses.
class GateModule {
public:
    static void RegisterTypes();
};
