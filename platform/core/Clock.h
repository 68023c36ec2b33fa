#pragma once

#include <cstdint>
#include <limits>

namespace Platform {

// Game time. Game code reads time only here, never from the wall clock, so that pausing (time scale 0)
// and fixed-step runs behave the same everywhere.
class Clock {
public:
    // The smallest positive float, as the engine reports it.
    static constexpr float FloatEpsilon = std::numeric_limits<float>::denorm_min();

    // Seconds of this frame, scaled by the global time scale. Inline: every moving thing reads it.
    static float FrameTime() { return _frameTime; }
    // Seconds of this frame, whatever the time scale.
    static float UnscaledFrameTime() { return _unscaledFrameTime; }
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t FrameCount();
    // Scaled and unscaled seconds since the world started.
    static double Time();
    static double UnscaledTime();

    // Called by the world at the start of each frame.
    static void Advance(float unscaledDelta);
    // Back to time 0 and scale 1 (a new world).
    static void Reset();

private:
    static inline float _frameTime = 0;
    static inline float _unscaledFrameTime = 0;
};

}  // namespace Platform
