#pragma once

#include <string_view>

#include "kit/core/SingletonBehaviour.h"

namespace ZeltoGameKit::Core {

// Counts the application's launches in the preference store: the kept instance counts one at its start,
// and it lives for the whole run.
class GameKitCore : public SingletonBehaviour<GameKitCore> {
public:
    // The stored launch count, 0 when none was stored.
    int GetAppLaunches() const;

    void OnStart() override { IncrementAppLaunches(); }

private:
    static constexpr std::string_view APP_LAUNCHES = "APP_LAUNCHES";

    // Stores one more launch and flushes the store, so the count survives a power cut right after.
    void IncrementAppLaunches();
};

}  // namespace ZeltoGameKit::Core
