#include "platform/window/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

int FramePacer::StepsDue(double now) {
    if (!_started) {
        _started = true;
        _last = now;
        _backlog = 0;
        return 1;
    }
    _backlog += std::max(0.0, now - _last);
    _last = now;
    // A hair under a whole step counts as the step: clocks tick in whole nanoseconds or microseconds.
    int due = static_cast<int>(std::floor(_backlog / _step + 1e-6));
    if (due > _maxSteps) {
        _backlog = 0;
        return _maxSteps;
    }
    _backlog = std::max(0.0, _backlog - due * _step);
    return due;
}

double FramePacer::UntilNextStep(double now) const {
    if (!_started) return 0;
    return std::max(0.0, _step - (_backlog + std::max(0.0, now - _last)));
}

}  // namespace Platform
