#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Platform {

namespace {

int SampleIndex(float seconds) {
    return static_cast<int>(std::lround(std::max(seconds, 0.0f) * Sound::SampleRate));
}

// Attack ramp, then a fall to silence at the end of the tone.
float Envelope(const Tone& tone, float t) {
    float attack = tone.attack > 0 ? std::min(t / tone.attack, 1.0f) : 1.0f;
    float left = std::clamp(1.0f - t / tone.seconds, 0.0f, 1.0f);
    return attack * std::pow(left, std::max(tone.decay, 0.01f));
}

// The value of a wave at `phase` (in cycles; the fraction counts); `noise` feeds the noise wave.
float Wave(Waveform wave, double phase, unsigned& noise) {
    double cycle = phase - std::floor(phase);
    switch (wave) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(2 * std::numbers::pi * cycle));
        case Waveform::Triangle:
            return static_cast<float>(1 - 4 * std::abs(cycle - 0.5));
        case Waveform::Square:
            return cycle < 0.5 ? 1.0f : -1.0f;
        case Waveform::Saw:
            return static_cast<float>(2 * cycle - 1);
        case Waveform::Noise:
            // A xorshift generator: cheap, and the same hiss every time.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return static_cast<float>(noise) / 2147483648.0f - 1.0f;
    }
    return 0;
}

// The envelope changes slowly: it is computed exactly every EnvelopeStep samples and drawn straight
// between, and the glide's frequency grows by one factor per sample, which keeps a sound's synthesis in
// the tenths of a millisecond.
constexpr int EnvelopeStep = 32;

float TimeOf(int sample) {
    return static_cast<float>(sample) / Sound::SampleRate;
}

void RenderTone(const Tone& tone, std::vector<float>& out) {
    if (out.empty() || tone.seconds <= 0) return;
    int first = SampleIndex(tone.start);
    int count = SampleIndex(tone.seconds);
    double startHz = std::max(tone.startHz, 1.0f);
    double glide = std::pow(std::max(tone.endHz, 1.0f) / startHz, 1.0 / std::max(count, 1));
    double increment = startHz / Sound::SampleRate;
    std::size_t size = out.size();
    unsigned noise = 0x9E3779B9u ^ static_cast<unsigned>(count);
    double phase = 0;
    for (int block = 0; block < count; block += EnvelopeStep) {
        int end = std::min(block + EnvelopeStep, count);
        float from = Envelope(tone, TimeOf(block));
        float slope = (Envelope(tone, TimeOf(end)) - from) / static_cast<float>(end - block);
        for (int i = block; i < end; ++i) {
            float envelope = from + slope * static_cast<float>(i - block);
            out[static_cast<std::size_t>(first + i) % size] +=
                tone.volume * envelope * Wave(tone.wave, phase, noise);
            phase += increment;
            increment *= glide;
        }
    }
}

}  // namespace

Sound SoundSynth::Render(std::span<const Tone> tones) {
    int length = 0;
    for (const Tone& tone : tones)
        length = std::max(length, SampleIndex(tone.start) + SampleIndex(tone.seconds));
    Sound sound;
    sound.samples.assign(static_cast<std::size_t>(length), 0.0f);
    for (const Tone& tone : tones) RenderTone(tone, sound.samples);
    return sound;
}

Sound SoundSynth::RenderLoop(std::span<const Tone> tones, float seconds) {
    Sound sound;
    sound.samples.assign(static_cast<std::size_t>(SampleIndex(seconds)), 0.0f);
    for (const Tone& tone : tones) RenderTone(tone, sound.samples);
    return sound;
}

namespace {
Sound Scaled(Sound sound, float from, float to) {
    if (from <= 0) return sound;
    for (float& sample : sound.samples) sample *= to / from;
    return sound;
}
}  // namespace

float SoundSynth::Rms(const Sound& sound) {
    if (sound.samples.empty()) return 0;
    double sum = 0;
    for (float sample : sound.samples) sum += static_cast<double>(sample) * sample;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(sound.samples.size())));
}

float SoundSynth::Peak(const Sound& sound) {
    float peak = 0;
    for (float sample : sound.samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

Sound SoundSynth::ToRms(Sound sound, float rms) {
    float from = Rms(sound);
    return Scaled(std::move(sound), from, rms);
}

Sound SoundSynth::ToPeak(Sound sound, float peak) {
    float from = Peak(sound);
    return Scaled(std::move(sound), from, peak);
}

}  // namespace Platform
