#pragma once

// Registers the analytics demonstration component (AnalyticsExample) under the name scene data uses.
class AnalyticsModule {
public:
    static void RegisterTypes();
};
