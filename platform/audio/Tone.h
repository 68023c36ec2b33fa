#pragma once

namespace Platform {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

// One voice of a synthesised sound: a wave gliding from one pitch to another (exponentially, as the ear
// hears it), shaped by a short linear attack and a decay that falls to silence at its end.
struct Tone {
    Waveform wave = Waveform::Sine;
    float startHz = 440;
    float endHz = 440;
    float start = 0;  // seconds into the sound
    float seconds = 0.1f;
    float volume = 0.5f;
    float attack = 0.005f;  // seconds
    // How quickly it fades: 1 falls linearly to the end, higher values die away sooner.
    float decay = 1;
};

}  // namespace Platform
