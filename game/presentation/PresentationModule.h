#pragma once

// Registers the presentation components under the names scene data uses.
class PresentationModule {
public:
    static void RegisterTypes();
};
