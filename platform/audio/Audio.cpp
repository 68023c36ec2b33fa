#include "platform/audio/Audio.h"

#include <SDL2/SDL.h>

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"

namespace Platform {

namespace {
std::shared_ptr<AudioDevice>& Installed() {
    static std::shared_ptr<AudioDevice> device = std::make_shared<RecordingAudioDevice>();
    return device;
}
}  // namespace

AudioDevice& Audio::Device() {
    return *Installed();
}

void Audio::Install(std::shared_ptr<AudioDevice> device) {
    Installed() = device ? std::move(device) : std::make_shared<RecordingAudioDevice>();
}

std::shared_ptr<AudioDevice> Audio::OpenBestDevice() {
    return std::make_shared<SdlAudioDevice>();
}

bool Audio::DriverChosen() {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    return driver && *driver;
}

}  // namespace Platform
