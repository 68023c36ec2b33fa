#include "game/presentation/GameSounds.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSynth.h"

using Platform::Sound;
using Platform::SoundSynth;
using Platform::Tone;
using Platform::Waveform;

namespace {

// The frequency of a note counted in semitones from A4 (440 Hz).
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

Tone Beep(Waveform wave, float hz, float start, float seconds, float volume, float decay = 1.5f) {
    return {wave, hz, hz, start, seconds, volume, 0.004f, decay};
}

Tone Glide(Waveform wave, float fromHz, float toHz, float start, float seconds, float volume,
           float decay = 1.5f) {
    return {wave, fromHz, toHz, start, seconds, volume, 0.004f, decay};
}

Sound Render(std::initializer_list<Tone> tones) {
    return SoundSynth::Render(std::vector<Tone>(tones));
}

// Wood on its hinges: a low creak with a breath of noise.
Sound GateSwing() {
    return Render({Glide(Waveform::Saw, 150, 105, 0, 0.32f, 0.16f, 1.2f),
                   Glide(Waveform::Triangle, 310, 240, 0.02f, 0.28f, 0.14f),
                   Tone{Waveform::Noise, 1, 1, 0, 0.3f, 0.05f, 0.05f, 2}});
}

// Doors meeting: a deep thud and a short crack.
Sound GateSlam() {
    return Render({Glide(Waveform::Sine, 120, 42, 0, 0.28f, 0.9f, 2.5f),
                   Tone{Waveform::Noise, 1, 1, 0, 0.1f, 0.4f, 0.001f, 4},
                   Beep(Waveform::Square, 70, 0, 0.07f, 0.12f, 3)});
}

// A friend through the gate: two bright rising notes.
Sound AllyJoined() {
    return Render({Beep(Waveform::Triangle, Note(3), 0, 0.11f, 0.45f),
                   Beep(Waveform::Triangle, Note(10), 0.08f, 0.18f, 0.45f, 2)});
}

// A foe under the doors: a crunch falling into a thump.
Sound EnemyCrushed() {
    return Render({Tone{Waveform::Noise, 1, 1, 0, 0.16f, 0.5f, 0.001f, 3},
                   Glide(Waveform::Sine, 180, 50, 0, 0.2f, 0.75f, 2),
                   Glide(Waveform::Square, 240, 90, 0, 0.06f, 0.1f, 2)});
}

// The classic two-step chime.
Sound Coin() {
    return Render({Beep(Waveform::Square, Note(14), 0, 0.07f, 0.16f, 1),
                   Beep(Waveform::Square, Note(19), 0.06f, 0.24f, 0.16f, 2)});
}

Sound ComboStep() {
    return Render({Glide(Waveform::Triangle, Note(7), Note(12), 0, 0.13f, 0.45f),
                   Beep(Waveform::Sine, Note(19), 0.03f, 0.12f, 0.15f, 2)});
}

// A sparkle: three quick high notes.
Sound Praise() {
    return Render({Beep(Waveform::Sine, Note(27), 0, 0.2f, 0.18f, 2),
                   Beep(Waveform::Sine, Note(31), 0.05f, 0.2f, 0.18f, 2),
                   Beep(Waveform::Sine, Note(34), 0.1f, 0.25f, 0.18f, 2)});
}

Sound BossHit() {
    return Render({Glide(Waveform::Sine, 95, 55, 0, 0.16f, 0.85f, 2),
                   Tone{Waveform::Noise, 1, 1, 0, 0.07f, 0.3f, 0.001f, 3},
                   Glide(Waveform::Square, 220, 170, 0, 0.06f, 0.12f, 2)});
}

// The big one falls: a long groan down to a rumble.
Sound BossDown() {
    return Render({Glide(Waveform::Saw, 320, 55, 0, 0.85f, 0.28f, 1.3f),
                   Glide(Waveform::Sine, 90, 30, 0.05f, 0.9f, 0.7f, 1.5f),
                   Tone{Waveform::Noise, 1, 1, 0.05f, 0.5f, 0.22f, 0.02f, 2}});
}

// A rising major arpeggio that rings on its last note.
Sound Win() {
    std::vector<Tone> tones;
    const int notes[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i) {
        float start = 0.11f * static_cast<float>(i);
        float length = i == 3 ? 0.7f : 0.16f;
        tones.push_back(Beep(Waveform::Triangle, Note(notes[i]), start, length, 0.38f, 1.2f));
        tones.push_back(Beep(Waveform::Square, Note(notes[i] - 12), start, length, 0.07f, 1.2f));
    }
    return SoundSynth::Render(tones);
}

// A falling line that sags at the end.
Sound Loss() {
    std::vector<Tone> tones;
    const int notes[] = {-2, -3, -4};
    for (int i = 0; i < 3; ++i)
        tones.push_back(
            Beep(Waveform::Saw, Note(notes[i]), 0.22f * static_cast<float>(i), 0.22f, 0.16f, 0.8f));
    tones.push_back(Glide(Waveform::Saw, Note(-5), Note(-7), 0.66f, 0.7f, 0.18f, 1.2f));
    tones.push_back(Glide(Waveform::Triangle, Note(-17), Note(-19), 0.66f, 0.7f, 0.3f, 1.2f));
    return SoundSynth::Render(tones);
}

// Eight seconds at 120 beats a minute over four chords: a soft bass on the beats and a quiet arpeggio on
// the half beats.
Sound Music() {
    constexpr float Beat = 0.5f;
    // Root and the chord's arpeggio, in semitones from A4: C, A minor, F, G.
    struct Chord {
        int root;
        int arpeggio[4];
    };
    const Chord chords[] = {
        {-33, {3, 7, 10, 7}}, {-36, {0, 3, 7, 3}}, {-40, {-4, 0, 3, 0}}, {-38, {-2, 2, 5, 2}}};
    std::vector<Tone> tones;
    for (int bar = 0; bar < 4; ++bar) {
        for (int beat = 0; beat < 4; ++beat) {
            float start = Beat * static_cast<float>(bar * 4 + beat);
            tones.push_back(Beep(Waveform::Triangle, Note(chords[bar].root), start, 0.45f, 0.32f, 1.6f));
            for (int half = 0; half < 2; ++half) {
                int note = chords[bar].arpeggio[(beat * 2 + half) % 4];
                tones.push_back(Beep(Waveform::Square, Note(note),
                                     start + Beat * 0.5f * static_cast<float>(half), 0.2f, 0.045f, 2));
            }
        }
    }
    return SoundSynth::RenderLoop(tones, Beat * 16);
}

}  // namespace

void GameSounds::Define(Platform::AudioDevice& device) {
    const std::pair<std::string_view, Sound (*)()> sounds[] = {
        {GateSwing, ::GateSwing},
        {GateSlam, ::GateSlam},
        {AllyJoined, ::AllyJoined},
        {EnemyCrushed, ::EnemyCrushed},
        {Coin, ::Coin},
        {ComboStep, ::ComboStep},
        {Praise, ::Praise},
        {BossHit, ::BossHit},
        {BossDown, ::BossDown},
        {Win, ::Win},
        {Loss, ::Loss},
        {Music, ::Music},
    };
    for (auto [name, synthesise] : sounds) device.Define(std::string(name), synthesise);
}
