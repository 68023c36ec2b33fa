#pragma once

#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

namespace Platform {

// Sound through SDL's audio device: a callback on SDL's audio thread mixes the voices, in mono at
// Sound::SampleRate (SDL converts to what the hardware takes). Which driver plays it is SDL's choice,
// or SDL_AUDIODRIVER's (the "disk" driver writes the samples to SDL_DISKAUDIOFILE).
// The device opens at the first sound, not before: opening an audio driver can take tens of
// milliseconds, which the first frame of the menu should not wait for. Where it cannot open, one info
// line says why, and the game goes on silently.
class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the output now if it is not open yet; false when it cannot be opened.
    bool Open();
    bool IsOpen() const { return _deviceId != 0; }

    void Stop(VoiceId voice) override;
    void StopAll() override;
    void SetPaused(bool paused) override;

protected:
    bool Mixes() const override { return true; }
    void StartVoice(VoiceId id, std::string_view name,
                    const std::function<std::shared_ptr<const Sound>()>& samples,
                    PlayOptions options) override;

private:
    static void Callback(void* device, unsigned char* stream, int length);
    // Runs `change` on the mixer, holding the audio thread off it while the device is open.
    template <class Change>
    void Locked(Change change);

    unsigned _deviceId = 0;
    bool _failed = false;
    bool _paused = false;
    Mixer _mixer;
};

}  // namespace Platform
