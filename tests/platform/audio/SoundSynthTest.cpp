/*
 * Renders short lists of tones and checks the samples by measurement: zero crossings for pitch,
 * root mean square for loudness, and vector sizes for length. A tone gives its wave, start and end
 * frequency, start time, length and level, followed by the settings of its envelope. Later tests
 * cover loops, whose tail folds back to the start, and the scaling of a finished sound to a wanted
 * peak or loudness.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/SoundSynth.h"
#include "tests/support/RawAudio.h"

using namespace Platform;

namespace {

// Rising zero crossings in [from, to): the cycles of a plain wave there.
int Cycles(const Sound& sound, std::size_t from, std::size_t to) {
    // Starts one past `from` because each step looks back at the sample before. A wave that begins
    // at zero has no negative sample before it, so its start is not counted; `to` must not exceed
    // the sound's length.
    int cycles = 0;
    for (std::size_t i = from + 1; i < to; ++i) cycles += sound.samples[i - 1] < 0 && sound.samples[i] >= 0;
    return cycles;
}

TEST(SoundSynthTest, ASoundLastsAsLongAsItsLastToneAndSoundsAtItsPitch) {
    // The first tone covers 0 to 0.5 s and the second 0.6 to 0.8 s, leaving a silent tenth of a
    // second between them and a total of 0.8 s.
    const std::vector<Tone> tones = {{Waveform::Sine, 441, 441, 0, 0.5f, 0.5f, 0, 0.001f},
                                     {Waveform::Sine, 882, 882, 0.6f, 0.2f, 0.5f}};
    Sound sound = SoundSynth::Render(tones);
    EXPECT_EQ(sound.samples.size(), static_cast<std::size_t>(0.8 * Sound::SampleRate));
    EXPECT_NEAR(Cycles(sound, 0, Sound::SampleRate / 2), 220, 1) << "441 Hz for half a second";
    EXPECT_LT(Testing::Rms(std::span(sound.samples).subspan(Sound::SampleRate / 2 + 100, 2000)), 1e-6)
        << "the gap between the tones";
    EXPECT_NEAR(Cycles(sound, Sound::SampleRate * 6 / 10, Sound::SampleRate * 7 / 10), 88, 1)
        << "882 Hz for a tenth of a second";
    // A steady sine at level 0.5 has a root mean square of about 0.354, so more than 0.3 means the
    // level has hardly dropped in the first tenth.
    EXPECT_GT(Testing::Rms(std::span(sound.samples).first(Sound::SampleRate / 10)), 0.3)
        << "a nearly flat envelope";
}

TEST(SoundSynthTest, AGlideClimbsAndTheEnvelopeFadesToSilence) {
    const std::vector<Tone> glide = {{Waveform::Square, 200, 800, 0, 1, 0.5f, 0.01f, 1}};
    Sound sound = SoundSynth::Render(glide);
    int early = Cycles(sound, 0, Sound::SampleRate / 10);
    int late = Cycles(sound, Sound::SampleRate * 8 / 10, Sound::SampleRate * 9 / 10);
    // 200 * 4^t Hz, integrated over each tenth of a second: an exponential glide, not a straight one.
    EXPECT_NEAR(early, 21, 1);
    // 200 / ln 4 is about 144.3. Times 4^0.1 - 1 it gives 21.5 cycles, and times 4^0.9 - 4^0.8 it
    // gives 65. A straight glide would give 23 and 71, both outside the margin of 1.
    EXPECT_NEAR(late, 65, 1);
    EXPECT_EQ(sound.samples.front(), 0) << "the attack starts from silence";
    EXPECT_LT(std::abs(sound.samples.back()), 0.001f) << "and the decay ends in it";
    for (float sample : sound.samples) ASSERT_LE(std::abs(sample), 0.5f);
}

TEST(SoundSynthTest, EveryWaveStaysInRangeAndTheSameTonesGiveTheSameSamples) {
    for (Waveform wave :
         {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw, Waveform::Noise}) {
        SCOPED_TRACE(static_cast<int>(wave));
        const std::vector<Tone> tones = {{wave, 300, 90, 0, 0.2f, 1, 0, 0.001f}};
        Sound first = SoundSynth::Render(tones);
        // Exact equality holds for noise too, so its values must start from the same state at each
        // render.
        EXPECT_EQ(first.samples, SoundSynth::Render(tones).samples);
        double rms = Testing::Rms(first.samples);
        // Without this lower bound a silent result would pass the range check below.
        EXPECT_GT(rms, 0.3);
        for (float sample : first.samples) ASSERT_LE(std::abs(sample), 1.0f);
    }
}

TEST(SoundSynthTest, ALoopIsExactlyItsLengthAndWhatRingsPastTheEndWrapsToTheStart) {
    // The tone runs from 0.9 to 1.2 s in a loop of 1 s, so its last 0.2 s lands on the start and
    // the middle stays silent.
    const std::vector<Tone> tones = {{Waveform::Sine, 440, 440, 0.9f, 0.3f, 0.5f, 0, 0.001f}};
    Sound loop = SoundSynth::RenderLoop(tones, 1);
    ASSERT_EQ(loop.samples.size(), static_cast<std::size_t>(Sound::SampleRate));
    EXPECT_GT(Testing::Rms(std::span(loop.samples).first(Sound::SampleRate / 10)), 0.2)
        << "the tail, at the start";
    EXPECT_LT(Testing::Rms(std::span(loop.samples).subspan(Sound::SampleRate / 2, 1000)), 1e-6);
    EXPECT_TRUE(SoundSynth::Render({}).samples.empty());
    EXPECT_TRUE(SoundSynth::RenderLoop(tones, 0).samples.empty());
}

TEST(SoundSynthTest, ASoundIsBroughtToALevelAndSilenceStaysSilent) {
    Sound sound;
    sound.samples = {0.5f, -0.25f, 0.25f, -0.5f};
    Sound byPeak = SoundSynth::ToPeak(sound, 0.9f);
    EXPECT_FLOAT_EQ(SoundSynth::Peak(byPeak), 0.9f);
    // The peak goes from 0.5 to 0.9, a factor of 1.8, and -0.25 * 1.8 = -0.45.
    EXPECT_FLOAT_EQ(byPeak.samples[1], -0.45f) << "the shape is kept";
    Sound byRms = SoundSynth::ToRms(sound, 0.1f);
    EXPECT_NEAR(SoundSynth::Rms(byRms), 0.1f, 1e-6f);
    EXPECT_NEAR(SoundSynth::Rms(byRms), Testing::Rms(byRms.samples), 1e-6);
    Sound silence;
    silence.samples.assign(100, 0.0f);
    // No factor can raise silence to a level, and dividing by its loudness of 0 would spoil the
    // samples, so it comes back unchanged.
    EXPECT_EQ(SoundSynth::ToRms(silence, 0.5f).samples, silence.samples);
    EXPECT_EQ(SoundSynth::ToPeak(Sound{}, 0.5f).samples.size(), 0u);
}

}  // namespace
