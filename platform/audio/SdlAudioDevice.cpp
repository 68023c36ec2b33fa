#include "platform/audio/SdlAudioDevice.h"

#include <SDL2/SDL.h>

#include <span>
#include <string>

#include "platform/log/Log.h"

namespace Platform {

namespace {
// About 12 ms at the mixer's rate: short enough that a tap's sound follows the tap.
constexpr Uint16 BufferFrames = 512;
}  // namespace

bool SdlAudioDevice::Open() {
    if (_deviceId != 0 || _failed) return !_failed;
    SDL_AudioSpec wanted = {};
    wanted.freq = Sound::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = BufferFrames;
    wanted.callback = Callback;
    wanted.userdata = this;
    // No changes allowed: SDL converts, so the mixer always writes the format it knows.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        _deviceId = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (_deviceId == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (_deviceId == 0) {
        _failed = true;
        Log::Info(std::string("No sound output (") + SDL_GetError() + "): the game plays silently");
        return false;
    }
    SDL_PauseAudioDevice(_deviceId, _paused ? 1 : 0);
    return true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (_deviceId == 0) return;
    SDL_CloseAudioDevice(_deviceId);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* device, unsigned char* stream, int length) {
    std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float));
    static_cast<SdlAudioDevice*>(device)->_mixer.Mix(out);
}

template <class Change>
void SdlAudioDevice::Locked(Change change) {
    if (_deviceId == 0) return change(_mixer);
    SDL_LockAudioDevice(_deviceId);
    change(_mixer);
    SDL_UnlockAudioDevice(_deviceId);
}

// The sound is synthesised here, on the caller's thread, before the audio thread is held.
void SdlAudioDevice::StartVoice(VoiceId id, std::string_view,
                                const std::function<std::shared_ptr<const Sound>()>& samples,
                                PlayOptions options) {
    if (!Open()) return;
    auto sound = samples();
    Locked([&](Mixer& mixer) { mixer.Start(id, std::move(sound), options); });
}

void SdlAudioDevice::Stop(VoiceId voice) {
    Locked([voice](Mixer& mixer) { mixer.Stop(voice); });
}

void SdlAudioDevice::StopAll() {
    Locked([](Mixer& mixer) { mixer.StopAll(); });
}

void SdlAudioDevice::SetPaused(bool paused) {
    _paused = paused;
    if (_deviceId != 0) SDL_PauseAudioDevice(_deviceId, paused ? 1 : 0);
}

}  // namespace Platform
