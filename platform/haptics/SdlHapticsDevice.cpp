/*
 * Opens one vibrating device through SDL, notes what it can do, and turns each request into the
 * SDL call that suits it. Open fills the capabilities once; the two route functions then choose
 * from them on each request. Presets and the default vibration go through Rumble, while constant
 * requests go straight to PlayEffect when the device has effects and fall back to Rumble
 * otherwise. The open handles and the single effect slot live in Handles, which releases them with
 * the device.
 */
#include "platform/haptics/SdlHapticsDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <optional>

namespace Platform {

namespace {

// Maps 0 to 1 onto the full 16-bit range, dropping the fraction: 0.5 gives 32767 and anything
// above 1 gives 65535.
Uint16 Level(float fraction) {
    return static_cast<Uint16>(std::clamp(fraction, 0.0f, 1.0f) * 0xFFFF);
}
// Negative durations become 0, since converting a negative float to an unsigned integer is
// undefined. 0.4 seconds gives 400.
Uint32 Milliseconds(float seconds) {
    return static_cast<Uint32>(std::max(seconds, 0.0f) * 1000);
}

// Frequency 0 to 1 as a wave period: from 100 ms (a slow throb) down to 10 ms (a buzz).
Uint16 PeriodOf(float frequency) {
    // A frequency of 0.5 gives 100 - 45 = 55 ms.
    return static_cast<Uint16>(100 - 90 * std::clamp(frequency, 0.0f, 1.0f));
}

}  // namespace

struct SdlHapticsDevice::Handles {
    SDL_Haptic* haptic = nullptr;
    SDL_GameController* controller = nullptr;
    // SDL's effect ids start at 0, so -1 marks the slot as empty.
    int effect = -1;

    // The devices are closed before their subsystems shut down. SDL counts subsystem starts, so
    // this quit pairs with the one start in Open and leaves other users of the subsystems running.
    ~Handles() {
        if (haptic) SDL_HapticClose(haptic);
        if (controller) SDL_GameControllerClose(controller);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
    }
};

// Returns a device even when nothing was found; its capabilities are then all false and its route
// is None.
std::shared_ptr<SdlHapticsDevice> SdlHapticsDevice::Open() {
    auto handles = std::make_unique<Handles>();
    SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
    HapticCapabilities found;
    if (SDL_NumHaptics() > 0) handles->haptic = SDL_HapticOpen(0);
    if (handles->haptic) {
        unsigned int effects = SDL_HapticQuery(handles->haptic);
        found.haptic = true;
        found.constantEffect = effects & SDL_HAPTIC_CONSTANT;
        found.sineEffect = effects & SDL_HAPTIC_SINE;
        // SDL plays a simple rumble only after its rumble setup succeeded, so support alone isn't
        // enough to set this flag.
        found.hapticRumble = SDL_HapticRumbleSupported(handles->haptic) == SDL_TRUE &&
                             SDL_HapticRumbleInit(handles->haptic) == 0;
    }
    // Controllers are tried only when no haptic device opened, so at most one of the two handles
    // is set.
    for (int i = 0; !found.haptic && i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller && SDL_GameControllerHasRumble(controller)) {
            handles->controller = controller;
            found.controllerRumble = true;
            break;
        }
        // A controller that can't rumble is closed here, because Handles only closes the one it
        // keeps.
        if (controller) SDL_GameControllerClose(controller);
    }
    // The constructor is private, so make_shared could not call it.
    std::shared_ptr<SdlHapticsDevice> device(new SdlHapticsDevice(std::move(handles)));
    device->_capabilities = found;
    return device;
}

SdlHapticsDevice::SdlHapticsDevice(std::unique_ptr<Handles> handles) : _handles(std::move(handles)) {}
SdlHapticsDevice::~SdlHapticsDevice() = default;

// Prefers SDL's simple rumble, then an effect on the same haptic device, then the controller.
HapticRoute SdlHapticsDevice::RumbleRoute(const HapticCapabilities& capabilities) {
    if (capabilities.hapticRumble) return HapticRoute::HapticRumble;
    if (capabilities.constantEffect || capabilities.sineEffect) return HapticRoute::Effect;
    if (capabilities.controllerRumble) return HapticRoute::ControllerRumble;
    return HapticRoute::None;
}

// Effects come first here, unlike in RumbleRoute, because a simple rumble can't carry a frequency.
// A device with both rumble and sine plays presets as HapticRumble and constant requests as
// Effect.
HapticRoute SdlHapticsDevice::ConstantRoute(const HapticCapabilities& capabilities) {
    return capabilities.constantEffect || capabilities.sineEffect ? HapticRoute::Effect
                                                                  : RumbleRoute(capabilities);
}

// The pulse lengths also serve BrowserHapticsDevice, so changing one changes the web build too. A
// value outside the enum falls through to the default vibration.
HapticPulse SdlHapticsDevice::PresetPulse(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return {0.3f, 0.02f};
        case HapticPreset::Success:
            return {0.5f, 0.15f};
        case HapticPreset::Warning:
            return {0.7f, 0.2f};
        case HapticPreset::Failure:
            return {0.9f, 0.3f};
        case HapticPreset::LightImpact:
            return {0.35f, 0.04f};
        case HapticPreset::MediumImpact:
            return {0.6f, 0.06f};
        case HapticPreset::HeavyImpact:
            return {1.0f, 0.08f};
        case HapticPreset::RigidImpact:
            return {0.8f, 0.03f};
        case HapticPreset::SoftImpact:
            return {0.45f, 0.1f};
    }
    return DefaultVibration;
}

void SdlHapticsDevice::PlayPreset(HapticPreset preset) {
    Rumble(PresetPulse(preset));
}

void SdlHapticsDevice::Vibrate() {
    Rumble(DefaultVibration);
}

void SdlHapticsDevice::PlayConstant(float amplitude, float frequency, float duration) {
    if (ConstantRoute(_capabilities) == HapticRoute::Effect)
        PlayEffect(amplitude, frequency, duration);
    else
        Rumble({amplitude, duration});
}

void SdlHapticsDevice::PlayEffect(float amplitude, std::optional<float> frequency, float duration) {
    SDL_HapticEffect effect = {};
    // A sine wave carries the frequency; without one to carry, a constant push is the plainer choice.
    if (_capabilities.sineEffect && (frequency || !_capabilities.constantEffect)) {
        effect.type = SDL_HAPTIC_SINE;
        effect.periodic.direction.type = SDL_HAPTIC_CARTESIAN;
        effect.periodic.period = PeriodOf(frequency.value_or(0.5f));
        // SDL's magnitude is signed, so the 16-bit level is halved to fit: full strength is 65535
        // / 2 = 32767, the largest Sint16.
        effect.periodic.magnitude = static_cast<Sint16>(Level(amplitude) / 2);
        effect.periodic.length = Milliseconds(duration);
    } else {
        effect.type = SDL_HAPTIC_CONSTANT;
        effect.constant.direction.type = SDL_HAPTIC_CARTESIAN;
        effect.constant.level = static_cast<Sint16>(Level(amplitude) / 2);
        effect.constant.length = Milliseconds(duration);
    }
    // One effect slot, replaced by each request: a new effect cuts the previous one short.
    if (_handles->effect >= 0) SDL_HapticDestroyEffect(_handles->haptic, _handles->effect);
    // On failure SDL returns a negative id, which skips the run below and leaves the slot empty
    // for the next request.
    _handles->effect = SDL_HapticNewEffect(_handles->haptic, &effect);
    if (_handles->effect >= 0) SDL_HapticRunEffect(_handles->haptic, _handles->effect, 1);
}

void SdlHapticsDevice::Rumble(HapticPulse pulse) {
    switch (RumbleRoute(_capabilities)) {
        case HapticRoute::HapticRumble:
            SDL_HapticRumblePlay(_handles->haptic, std::clamp(pulse.strength, 0.0f, 1.0f),
                                 Milliseconds(pulse.seconds));
            break;
        case HapticRoute::Effect:
            PlayEffect(pulse.strength, std::nullopt, pulse.seconds);
            break;
        case HapticRoute::ControllerRumble:
            // Both motors, low and high frequency, get the same strength.
            SDL_GameControllerRumble(_handles->controller, Level(pulse.strength), Level(pulse.strength),
                                     Milliseconds(pulse.seconds));
            break;
        case HapticRoute::None:
            break;
    }
}

}  // namespace Platform
