#pragma once

// Registers the match components (GameManager) under the names scene data uses.
class MatchModule {
public:
    static void RegisterTypes();
};
