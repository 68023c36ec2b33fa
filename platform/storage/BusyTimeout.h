#pragma once

namespace Platform {

// How long a store waits on an SQLite lock held by another connection before its write counts as failed
// (2 s by default). Tests set 0 so that nothing waits on the clock.
class BusyTimeout {
public:
    static int Milliseconds();
    static void Set(int milliseconds);
};

}  // namespace Platform
