#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

namespace Platform {

// Sound in a web page: the same mixer as SdlAudioDevice, in mono at Sound::SampleRate, played by the page's
// audio output (web/audio.js), which asks for the next samples a few chunks ahead from the browser's audio
// thread (an audio worklet; a script processor where there is none). The page resumes the browser's audio
// context at the player's next gesture after any suspension. The output opens at the first sound; a page
// without one plays silently after an info line. Before the output runs (the player's first gesture) a
// music loop waits unmade, and an effect is not played.
class BrowserAudioDevice : public AudioDevice {
public:
    // Samples per chunk the page asks for: about 12 ms, so that a tap's sound follows the tap.
    static constexpr int ChunkFrames = 512;

    BrowserAudioDevice() = default;
    ~BrowserAudioDevice() override;
    BrowserAudioDevice(const BrowserAudioDevice&) = delete;
    BrowserAudioDevice& operator=(const BrowserAudioDevice&) = delete;

    void Stop(VoiceId voice) override;
    void StopAll() override;
    void SetPaused(bool paused) override;

    // The next `frames` samples of the mix, in a buffer of the device's that the page copies at once.
    const float* Mix(int frames);

protected:
    void StartVoice(VoiceId id, std::string_view name,
                    const std::function<std::shared_ptr<const Sound>()>& samples,
                    PlayOptions options) override;

private:
    bool Open();

    // A loop asked for while the output does not run yet: started, and synthesised, once it does.
    struct Waiting {
        VoiceId id;
        std::function<std::shared_ptr<const Sound>()> samples;
        PlayOptions options;
    };

    bool _open = false;
    bool _failed = false;
    bool _paused = false;
    std::vector<Waiting> _waiting;
    Mixer _mixer;
    std::vector<float> _buffer;
};

}  // namespace Platform
