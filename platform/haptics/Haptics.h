#pragma once

#include <memory>

#include "platform/haptics/HapticsDevice.h"

namespace Platform {

// The current haptics device. Until one is installed it is a RecordingHapticsDevice, so headless runs and
// tests vibrate nothing.
class Haptics {
public:
    static HapticsDevice& Device();
    // Installs a device (nullptr: back to a fresh recording device).
    static void Install(std::shared_ptr<HapticsDevice> device);
    // The machine's vibration: SDL's haptic device or a rumbling game controller, and a recording device
    // where it has neither (so that nothing differs for the game).
    static std::shared_ptr<HapticsDevice> OpenBestDevice();
};

}  // namespace Platform
