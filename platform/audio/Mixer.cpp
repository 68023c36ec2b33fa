/*
 * Keeps the voices in the order they started and, for each buffer, adds them one by one onto
 * silence before limiting the sum. Each voice carries its own fractional read position, so it
 * continues in the next buffer where it left off.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
constexpr float Knee = 0.5f;
}  // namespace

void Mixer::Start(VoiceId id, std::shared_ptr<const Sound> sound, PlayOptions options) {
    if (!sound || sound->samples.empty() || options.pitch <= 0) return;
    if (_voices.size() >= MaxVoices) {
        // New voices go to the back, so the first one-shot found is the oldest. If loops fill
        // every place, the new sound is dropped.
        auto oldest = std::find_if(_voices.begin(), _voices.end(),
                                   [](const Voice& voice) { return !voice.options.loop; });
        if (oldest == _voices.end()) return;
        _voices.erase(oldest);
    }
    _voices.push_back({id, std::move(sound), options});
}

void Mixer::Stop(VoiceId id) {
    std::erase_if(_voices, [id](const Voice& voice) { return voice.id == id; });
}

void Mixer::StopAll() {
    _voices.clear();
}

float Mixer::Limit(float sample) {
    float size = std::abs(sample);
    if (size <= Knee) return sample;
    // The slope is 1 at the knee, so the two parts join smoothly. A sum of 1.0 gives 0.5 + 0.391 *
    // tanh(0.5 / 0.391), about 0.835.
    float bent = Knee + (Ceiling - Knee) * std::tanh((size - Knee) / (Ceiling - Knee));
    return std::copysign(std::min(bent, Ceiling), sample);
}

void Mixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    // The predicate does the mixing and runs once per voice.
    std::erase_if(_voices, [out](Voice& voice) { return !MixVoice(voice, out); });
    for (float& sample : out) sample = Limit(sample);
}

// Pitch is a playback rate: the voice reads its sound at that speed, between samples by linear
// interpolation.
bool Mixer::MixVoice(Voice& voice, std::span<float> out) {
    const auto& samples = voice.sound->samples;
    const double length = static_cast<double>(samples.size());
    const float volume = std::clamp(voice.options.volume, 0.0f, 1.0f);
    for (float& sample : out) {
        if (voice.position >= length) {
            if (!voice.options.loop) return false;
            // Keeping the remainder avoids a jump in timing: with 100 samples, position 100.5
            // becomes 0.5, not 0.
            voice.position = std::fmod(voice.position, length);
        }
        auto index = static_cast<std::size_t>(voice.position);
        float fraction = static_cast<float>(voice.position - static_cast<double>(index));
        // The last sample leads into the first for a loop, and into silence for a one-shot.
        float next =
            index + 1 < samples.size() ? samples[index + 1] : (voice.options.loop ? samples[0] : 0.0f);
        sample += volume * (samples[index] + (next - samples[index]) * fraction);
        voice.position += voice.options.pitch;
    }
    return voice.options.loop || voice.position < length;
}

}  // namespace Platform
