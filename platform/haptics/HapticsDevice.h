#pragma once

#include "platform/haptics/HapticPreset.h"

namespace Platform {

// The device's vibration. The caller picks what to play from the two capability answers; every request
// returns at once, and a new one may start while an earlier one still plays.
class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;

    // Whether the device can play designed effects at all (presets).
    virtual bool IsVersionSupported() const = 0;
    // Whether it can also play constant effects with a given amplitude, frequency and duration.
    virtual bool MeetsAdvancedRequirements() const = 0;

    virtual void PlayPreset(HapticPreset preset) = 0;
    // Amplitude and frequency from 0 to 1, duration in seconds.
    virtual void PlayConstant(float amplitude, float frequency, float duration) = 0;
    // The device's plain default vibration (its length and strength are the device's).
    virtual void Vibrate() = 0;
};

}  // namespace Platform
