#pragma once

#include <memory>
#include <optional>

#include "platform/haptics/HapticsDevice.h"

namespace Platform {

// What SDL found to vibrate with: a haptic device and the effects it plays, or a game controller that
// rumbles.
struct HapticCapabilities {
    bool haptic = false;
    bool hapticRumble = false;
    bool constantEffect = false;
    bool sineEffect = false;
    bool controllerRumble = false;
};

// The way a request reaches the hardware.
enum class HapticRoute { Effect, HapticRumble, ControllerRumble, None };

// A rumble: strength 0 to 1 for a number of seconds.
struct HapticPulse {
    float strength;
    float seconds;
};

// Vibration through SDL's haptic and rumble interfaces: presets are rumble pulses of their own strength and
// length, constant effects are played as haptic effects where the device has them (a sine wave when it can,
// so that the frequency counts), and the default vibration is a medium pulse. A device with nothing to
// vibrate with accepts every request and plays nothing.
class SdlHapticsDevice : public HapticsDevice {
public:
    // Opens the first haptic device, else the first game controller that rumbles (initialising SDL's haptic
    // and game controller subsystems).
    static std::shared_ptr<SdlHapticsDevice> Open();
    ~SdlHapticsDevice() override;
    SdlHapticsDevice(const SdlHapticsDevice&) = delete;
    SdlHapticsDevice& operator=(const SdlHapticsDevice&) = delete;

    const HapticCapabilities& Capabilities() const { return _capabilities; }
    // Something can rumble.
    bool IsVersionSupported() const override { return RumbleRoute(_capabilities) != HapticRoute::None; }
    // The haptic device plays constant or sine effects.
    bool MeetsAdvancedRequirements() const override {
        return ConstantRoute(_capabilities) == HapticRoute::Effect;
    }
    void PlayPreset(HapticPreset preset) override;
    void PlayConstant(float amplitude, float frequency, float duration) override;
    void Vibrate() override;

    // The routing rules, apart from the hardware.
    static HapticRoute RumbleRoute(const HapticCapabilities& capabilities);
    static HapticRoute ConstantRoute(const HapticCapabilities& capabilities);
    static HapticPulse PresetPulse(HapticPreset preset);
    static constexpr HapticPulse DefaultVibration{0.6f, 0.4f};

private:
    struct Handles;
    explicit SdlHapticsDevice(std::unique_ptr<Handles> handles);
    void Rumble(HapticPulse pulse);
    // A haptic effect of the device; without a frequency it is a plain push.
    void PlayEffect(float amplitude, std::optional<float> frequency, float duration);

    std::unique_ptr<Handles> _handles;
    HapticCapabilities _capabilities;
};

}  // namespace Platform
