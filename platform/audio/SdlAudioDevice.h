#pragma once

#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

namespace Platform {

// Sound through SDL's audio device: a callback on SDL's audio thread mixes the voices, in mono at
// Sound::SampleRate (SDL converts to what the hardware takes). Which driver plays it is SDL's choice,
// or SDL_AUDIODRIVER's (the "disk" driver writes the samples to SDL_DISKAUDIOFILE).
class SdlAudioDevice : public AudioDevice {
public:
    // Opens the default output and starts it; nullptr when SDL finds none (the reason is in `error`).
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Stop(VoiceId voice) override;
    void StopAll() override;
    void SetVolume(float volume) override;

protected:
    void StartVoice(VoiceId id, std::string_view name, const std::function<std::shared_ptr<const Sound>()>& samples,
                    PlayOptions options) override;

private:
    explicit SdlAudioDevice(unsigned deviceId) : _deviceId(deviceId) {}
    static void Callback(void* device, unsigned char* stream, int length);
    // Runs `change` on the mixer while the audio thread is held off it.
    template <class Change>
    void Locked(Change change);

    unsigned _deviceId;
    Mixer _mixer;
};

}  // namespace Platform
