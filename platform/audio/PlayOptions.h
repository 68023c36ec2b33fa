#pragma once

#include <cstdint>

namespace Platform {

// How a sound is played: its loudness (0 to 1), its speed and pitch together (2: an octave up, twice as
// short), and whether it starts again at its end until stopped.
struct PlayOptions {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
};

// A playing sound, to stop it by; 0 is no voice.
using VoiceId = std::uint32_t;

}  // namespace Platform
