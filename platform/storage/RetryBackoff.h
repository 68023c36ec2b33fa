#pragma once

namespace Platform {

// Spaces out the retries of a write that keeps failing. Each chance to write (a frame, a new value) asks
// Due(); after the k-th failure in a row the next 2^k - 1 chances are skipped, up to `maxSkipped`, so a
// broken disk costs a few attempts and lines, not one per frame. Counted in chances, not in time: it
// needs no clock and replays the same in tests.
class RetryBackoff {
public:
    explicit RetryBackoff(int maxSkipped) : _maxSkipped(maxSkipped) {}
    // Counts one chance; true when this one may try.
    bool Due();
    void Failed();
    void Succeeded();
    // Failures in a row since the last success.
    int Failures() const { return _failures; }

private:
    int _maxSkipped;
    int _failures = 0;
    int _skipping = 0;
};

}  // namespace Platform
