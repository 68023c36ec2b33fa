#pragma once

#include <span>

#include "platform/audio/Sound.h"
#include "platform/audio/Tone.h"

namespace Platform {

// Renders tones into a sound. Deterministic: the same tones give the same samples (noise included), so a
// sound never differs between runs.
class SoundSynth {
public:
    SoundSynth() = delete;

    // The sum of the tones, as long as the last of them lasts.
    static Sound Render(std::span<const Tone> tones);
    // A loop of exactly `seconds`: what rings on past its end wraps round to its start, so that the loop
    // plays on without a seam.
    static Sound RenderLoop(std::span<const Tone> tones, float seconds);
    // The sound scaled to a root-mean-square level, or to a peak level (linear, 1 is full scale), so that
    // sounds of different make sit together in a mix. Silence stays silence.
    static Sound ToRms(Sound sound, float rms);
    static Sound ToPeak(Sound sound, float peak);
    static float Rms(const Sound& sound);
    static float Peak(const Sound& sound);
};

}  // namespace Platform
