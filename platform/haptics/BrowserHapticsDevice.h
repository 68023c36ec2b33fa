#pragma once

#include "platform/haptics/HapticsDevice.h"

namespace Platform {

// Vibration in a web page through the browser's vibration interface (navigator.vibrate), which knows only
// how long to vibrate: presets are pulses of the same lengths as on a native device, constant effects
// keep their duration (a zero amplitude is silence) and the default vibration is the native one's length.
// A browser without the interface accepts every request and plays nothing.
class BrowserHapticsDevice : public HapticsDevice {
public:
    BrowserHapticsDevice();

    // The browser can vibrate.
    bool IsVersionSupported() const override { return _canVibrate; }
    // It has no amplitude or frequency control.
    bool MeetsAdvancedRequirements() const override { return false; }
    void PlayPreset(HapticPreset preset) override;
    void PlayConstant(float amplitude, float frequency, float duration) override;
    void Vibrate() override;

private:
    void Pulse(float seconds);

    bool _canVibrate;
};

}  // namespace Platform
