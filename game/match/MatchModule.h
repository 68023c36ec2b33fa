#pragma once

// Registers the match components (Services, GameManager) under the names scene data uses.
class MatchModule {
public:
    static void RegisterTypes();
};
