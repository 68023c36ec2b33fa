#include "game/presentation/GameSounds.h"

#include <algorithm>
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

// Every loop of music is brought to one loudness, every effect to one peak: the mix's balance is then the
// sound manager's two volumes.
constexpr float MusicRms = 0.13f;
constexpr float EffectPeak = 0.95f;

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

// A press: a short wooden tick.
Sound Click() {
    return Render({Beep(Waveform::Triangle, Note(12), 0, 0.05f, 0.5f, 3),
                   Tone{Waveform::Noise, 1, 1, 0, 0.02f, 0.12f, 0.001f, 3}});
}

// A chord of a song: the bass note and three notes of the chord around middle C, in semitones from A4.
struct Chord {
    int bass;
    int notes[3];
};

// The chords used below, one per bar.
constexpr Chord C{-33, {-9, -5, -2}}, G{-26, {-10, -7, -2}}, Am{-24, {-9, -5, 0}}, F{-28, {-9, -4, 0}},
    Dm{-31, {-7, -4, 0}}, E{-29, {-10, -5, -1}}, Bb{-23, {-7, -4, 1}}, A{-24, {-8, -5, 0}};

// A loop of sixteen bars of four beats: a bass on the beats, a quiet arpeggio on the half beats, a tune
// made of the chord's notes, and drums when `drums`. The tune takes one of four rhythms in each bar, in an
// order that changes from one four-bar phrase to the next, so that the loop does not repeat within
// itself; its last bar of every phrase holds a long note.
struct Song {
    float beatsPerMinute;
    Chord bars[16];
    Waveform lead;
    int shift;  // turns the order of the tune's rhythms, so that every song sings its own
    bool drums;
};

// Eight half beats of a bar: the index of a note of the chord (3 and 4 an octave up), or -1, silence.
constexpr int Rhythms[4][8] = {{0, -1, 1, -1, 2, -1, 1, -1},
                               {2, -1, -1, 1, 0, -1, 1, -1},
                               {3, -1, 2, -1, 1, 2, -1, -1},
                               {4, -1, 3, -1, 2, -1, -1, -1}};
constexpr int Phrases[4][4] = {{0, 1, 0, 3}, {2, 1, 2, 3}, {1, 2, 1, 3}, {0, 2, 1, 3}};

int ChordNote(const Chord& chord, int index) {
    return chord.notes[index % 3] + 12 * (index / 3) + 12;
}

void AddTune(const Song& song, int bar, float barStart, float half, std::vector<Tone>& tones) {
    const int* rhythm = Rhythms[Phrases[(bar / 4 + song.shift) % 4][bar % 4]];
    for (int slot = 0; slot < 8; ++slot) {
        if (rhythm[slot] < 0) continue;
        int next = slot + 1;
        while (next < 8 && rhythm[next] < 0) ++next;
        float length = half * static_cast<float>(next - slot) * 0.95f;
        tones.push_back(Beep(song.lead, Note(ChordNote(song.bars[bar], rhythm[slot])),
                             barStart + half * static_cast<float>(slot), length, 0.2f, 1.2f));
    }
}

void AddDrums(float beatStart, int beat, float half, std::vector<Tone>& tones) {
    if (beat % 2 == 0)
        tones.push_back(Glide(Waveform::Sine, 120, 45, beatStart, 0.16f, 0.3f, 2));
    else
        tones.push_back(Tone{Waveform::Noise, 1, 1, beatStart, 0.1f, 0.12f, 0.002f, 3});
    tones.push_back(Tone{Waveform::Noise, 1, 1, beatStart + half, 0.04f, 0.05f, 0.001f, 3});
}

Sound RenderSong(const Song& song) {
    const float beat = 60.0f / song.beatsPerMinute;
    const float half = beat / 2;
    std::vector<Tone> tones;
    for (int bar = 0; bar < 16; ++bar) {
        const Chord& chord = song.bars[bar];
        float barStart = beat * 4 * static_cast<float>(bar);
        for (int step = 0; step < 4; ++step) {
            float start = barStart + beat * static_cast<float>(step);
            int bass = chord.bass + (step == 2 ? 12 : 0);
            tones.push_back(Beep(Waveform::Triangle, Note(bass), start, beat * 0.9f, 0.3f, 1.6f));
            for (int i = 0; i < 2; ++i) {
                tones.push_back(Beep(Waveform::Square, Note(chord.notes[(step * 2 + i) % 3]),
                                     start + half * static_cast<float>(i), half * 0.8f, 0.04f, 2));
            }
            if (song.drums) AddDrums(start, step, half, tones);
        }
        AddTune(song, bar, barStart, half, tones);
    }
    return SoundSynth::ToRms(SoundSynth::RenderLoop(tones, beat * 64), MusicRms);
}

// The menu: slow and without drums.
Sound MenuMusic() {
    return RenderSong({84, {F, C, Dm, Bb, F, C, G, C, Dm, Am, Bb, F, Dm, G, C, C}, Waveform::Sine, 0, false});
}

// The first part of the campaign: bright, in C.
Sound EarlyMusic() {
    return RenderSong({112, {C, G, Am, F, C, G, F, G, Am, F, C, G, F, G, C, C}, Waveform::Triangle, 0, true});
}

// The middle: in A minor, a little faster.
Sound MiddleMusic() {
    return RenderSong(
        {118, {Am, F, C, G, Am, F, G, G, Dm, Am, E, Am, F, G, Am, E}, Waveform::Triangle, 1, true});
}

// The last levels: in D minor, driving, with a harder lead.
Sound LateMusic() {
    return RenderSong(
        {124, {Dm, Bb, C, A, Dm, Bb, C, C, Bb, F, C, Dm, Bb, C, A, A}, Waveform::Square, 2, true});
}

}  // namespace

void GameSounds::Define(Platform::AudioDevice& device) {
    using Recipe = std::pair<std::string_view, Sound (*)()>;
    const Recipe effects[] = {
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
        {Click, ::Click},
    };
    const Recipe loops[] = {
        {MenuMusic, ::MenuMusic},
        {LevelMusic[0], ::EarlyMusic},
        {LevelMusic[1], ::MiddleMusic},
        {LevelMusic[2], ::LateMusic},
    };
    // The recipe is captured by its own name: clang 14 (the fuzz and web builds) cannot capture a
    // structured binding.
    for (const auto& [name, recipe] : effects)
        device.Define(std::string(name),
                      [synthesise = recipe] { return SoundSynth::ToPeak(synthesise(), EffectPeak); });
    for (auto [name, synthesise] : loops) device.Define(std::string(name), synthesise);
}

std::string_view GameSounds::LevelMusicOf(int level) {
    auto parts = static_cast<int>(LevelMusic.size());
    return LevelMusic[static_cast<std::size_t>((std::max(level, 0) / LevelsPerPart) % parts)];
}
