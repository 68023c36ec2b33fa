#include "platform/audio/Audio.h"

#include <SDL2/SDL.h>

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/log/Log.h"

namespace Platform {

namespace {
std::shared_ptr<AudioDevice>& Installed() {
    static std::shared_ptr<AudioDevice> device = std::make_shared<RecordingAudioDevice>();
    return device;
}
}  // namespace

AudioDevice& Audio::Device() { return *Installed(); }

void Audio::Install(std::shared_ptr<AudioDevice> device) {
    Installed() = device ? std::move(device) : std::make_shared<RecordingAudioDevice>();
}

std::shared_ptr<AudioDevice> Audio::OpenBestDevice() {
    std::string error;
    if (auto device = SdlAudioDevice::Open(error)) return device;
    Log::Info("No sound output (" + error + "): the game plays silently");
    return std::make_shared<RecordingAudioDevice>();
}

bool Audio::DriverChosen() {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    return driver && *driver;
}

}  // namespace Platform
