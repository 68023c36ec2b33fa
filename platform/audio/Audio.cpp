/*
 * Keeps one shared device for the whole process in a pointer that is never null, so Device() needs
 * no check. The reference it returns lasts only until the next Install, unless something else
 * still shares that device.
 */
#include "platform/audio/Audio.h"

#include <SDL2/SDL.h>

#include "platform/audio/RecordingAudioDevice.h"
#ifdef __EMSCRIPTEN__
#include "platform/audio/BrowserAudioDevice.h"
#else
#include "platform/audio/SdlAudioDevice.h"
#endif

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
#ifdef __EMSCRIPTEN__
    return std::make_shared<BrowserAudioDevice>();
#else
    return std::make_shared<SdlAudioDevice>();
#endif
}

bool Audio::DriverChosen() {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    // A variable that is set but empty counts as no choice.
    return driver && *driver;
}

}  // namespace Platform
