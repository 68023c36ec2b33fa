/*
 * Keeps scaled and unscaled time side by side, both moved on by one call per frame.
 */
#include "platform/core/Clock.h"

namespace Platform {
namespace {
struct ClockState {
    float timeScale = 1;
    std::uint64_t frameCount = 0;
    double time = 0;
    double unscaledTime = 0;
};
ClockState state;
}  // namespace

float Clock::TimeScale() {
    return state.timeScale;
}
void Clock::SetTimeScale(float scale) {
    // A negative scale counts as 0, so it cannot turn game time backwards.
    state.timeScale = scale < 0 ? 0 : scale;
}
std::uint64_t Clock::FrameCount() {
    return state.frameCount;
}
double Clock::Time() {
    return state.time;
}
double Clock::UnscaledTime() {
    return state.unscaledTime;
}

void Clock::Advance(float unscaledDelta) {
    _unscaledFrameTime = unscaledDelta;
    // At scale 0.5 a delta of 0.02 gives 0.01 here; a scale set later counts from the next call.
    _frameTime = unscaledDelta * state.timeScale;
    state.time += _frameTime;
    state.unscaledTime += unscaledDelta;
    ++state.frameCount;
}

void Clock::Reset() {
    state = ClockState{};
    _frameTime = 0;
    _unscaledFrameTime = 0;
}

}  // namespace Platform
