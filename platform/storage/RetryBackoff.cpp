/*
 * Failures in a row set a countdown, which each Due() call works down by one until a try is
 * allowed.
 */
#include "platform/storage/RetryBackoff.h"

#include <algorithm>

namespace Platform {

bool RetryBackoff::Due() {
    if (_skipping == 0) return true;
    --_skipping;
    return false;
}

void RetryBackoff::Failed() {
    // Stopping at 30 keeps the shift below within a 32-bit int.
    _failures = std::min(_failures + 1, 30);
    _skipping = std::min((1 << _failures) - 1, _maxSkipped);
}

void RetryBackoff::Succeeded() {
    _failures = _skipping = 0;
}

}  // namespace Platform
