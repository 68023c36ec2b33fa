#pragma once

#include <memory>

#include "platform/audio/AudioDevice.h"

namespace Platform {

// The current audio device. Until one is installed it is a RecordingAudioDevice, so headless runs and
// tests are silent.
class Audio {
public:
    static AudioDevice& Device();
    // Installs a device (nullptr: back to a fresh recording device). The sounds defined on the device
    // that is replaced are gone with it.
    static void Install(std::shared_ptr<AudioDevice> device);
    // The machine's sound output, opened at the first sound (a machine without one plays silently,
    // after an info line).
    static std::shared_ptr<AudioDevice> OpenBestDevice();
    // Whether SDL_AUDIODRIVER names a driver: then a run without a window may still want real output
    // (the disk driver, for tests of what is heard).
    static bool DriverChosen();
};

}  // namespace Platform
