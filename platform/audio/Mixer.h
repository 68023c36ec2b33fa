#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/PlayOptions.h"
#include "platform/audio/Sound.h"

namespace Platform {

// Sums the playing voices into one mono stream at Sound::SampleRate. Not thread-safe by itself: the
// device serialises calls against its audio thread.
class Mixer {
public:
    // More voices than this and the oldest one-shot gives way to the new one.
    static constexpr std::size_t MaxVoices = 24;

    void Start(VoiceId id, std::shared_ptr<const Sound> sound, PlayOptions options);
    void Stop(VoiceId id);
    void StopAll();
    std::size_t VoiceCount() const { return _voices.size(); }

    // The loudest a mixed sample gets: 1 dB under full scale, the headroom that a device's own conversion
    // to integers and its resampling need not to clip.
    static constexpr float Ceiling = 0.891f;

    // Writes the next out.size() samples and advances the voices; a one-shot that reaches its end is
    // dropped. However many voices sum up, the output stays inside (-Ceiling, Ceiling).
    void Mix(std::span<float> out);
    // The soft limiter: the identity up to the knee, then a smooth bend that never passes the ceiling.
    static float Limit(float sample);

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const Sound> sound;
        PlayOptions options;
        double position = 0;
    };
    // Adds the voice into `out`; false once a one-shot has ended.
    static bool MixVoice(Voice& voice, std::span<float> out);

    std::vector<Voice> _voices;
};

}  // namespace Platform
