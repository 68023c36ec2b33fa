#pragma once

// Declaration only: its behaviour arrives with the presentation work.
class HapticManager {
public:
    HapticManager() = delete;
    // A short pulse for every soldier that dies.
    static void PlaySoldierKilled();
    // A long vibration when the level fails.
    static void PlayDefeat();
};
