#include "platform/haptics/BrowserHapticsDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/haptics/SdlHapticsDevice.h"

namespace Platform {
namespace {

// The formatter would break the JavaScript bodies.
// clang-format off
EM_JS(int, BrowserCanVibrate, (), { return typeof navigator != "undefined" && typeof navigator.vibrate == "function"; });
EM_JS(void, BrowserVibrate, (int milliseconds), { navigator.vibrate(milliseconds); });
// clang-format on

}  // namespace

BrowserHapticsDevice::BrowserHapticsDevice() : _canVibrate(BrowserCanVibrate() != 0) {}

void BrowserHapticsDevice::PlayPreset(HapticPreset preset) {
    Pulse(SdlHapticsDevice::PresetPulse(preset).seconds);
}

void BrowserHapticsDevice::PlayConstant(float amplitude, float, float duration) {
    if (amplitude > 0) Pulse(duration);
}

void BrowserHapticsDevice::Vibrate() {
    Pulse(SdlHapticsDevice::DefaultVibration.seconds);
}

void BrowserHapticsDevice::Pulse(float seconds) {
    // Written as a negation so that NaN is refused too. The length is rounded to whole
    // milliseconds but kept at 1 or more, since 0 would stop a vibration: 0.0004 s becomes 1 ms.
    if (!_canVibrate || !(seconds > 0)) return;
    // A new pattern replaces the one playing, as a new request does on a native device.
    BrowserVibrate(std::max(1, static_cast<int>(std::lround(seconds * 1000))));
}

}  // namespace Platform
