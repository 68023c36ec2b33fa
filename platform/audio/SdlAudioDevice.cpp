#include "platform/audio/SdlAudioDevice.h"

#include <SDL2/SDL.h>

#include <span>

namespace Platform {

namespace {
// About 12 ms at the mixer's rate: short enough that a tap's sound follows the tap.
constexpr Uint16 BufferFrames = 512;
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(0));
    SDL_AudioSpec wanted = {};
    wanted.freq = Sound::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = BufferFrames;
    wanted.callback = Callback;
    wanted.userdata = device.get();
    // No changes allowed: SDL converts, so the mixer always writes the format it knows.
    device->_deviceId = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device->_deviceId == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device->_deviceId, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(_deviceId);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* device, unsigned char* stream, int length) {
    std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float));
    static_cast<SdlAudioDevice*>(device)->_mixer.Mix(out);
}

template <class Change>
void SdlAudioDevice::Locked(Change change) {
    SDL_LockAudioDevice(_deviceId);
    change(_mixer);
    SDL_UnlockAudioDevice(_deviceId);
}

// The sound is synthesised here, on the caller's thread, before the audio thread is held.
void SdlAudioDevice::StartVoice(VoiceId id, std::string_view, const std::function<std::shared_ptr<const Sound>()>& samples,
                                PlayOptions options) {
    auto sound = samples();
    Locked([&](Mixer& mixer) { mixer.Start(id, std::move(sound), options); });
}

void SdlAudioDevice::Stop(VoiceId voice) {
    Locked([voice](Mixer& mixer) { mixer.Stop(voice); });
}

void SdlAudioDevice::StopAll() {
    Locked([](Mixer& mixer) { mixer.StopAll(); });
}

void SdlAudioDevice::SetVolume(float volume) {
    Locked([volume](Mixer& mixer) { mixer.SetVolume(volume); });
}

}  // namespace Platform
