/*
 * Drives the mixer directly, with no device or thread: voices are started under ids chosen by the
 * test, Mix fills a buffer, and the samples and remaining voice count are checked. The sounds are
 * constants, whose sums are easy to predict, and ramps, whose values show which position was read.
 * Voices keep their place from one Mix to the next, so the order of the calls within a test
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"

using namespace Platform;

namespace {

std::shared_ptr<const Sound> Constant(float value, std::size_t length) {
    auto sound = std::make_shared<Sound>();
    sound->samples.assign(length, value);
    return sound;
}

// Sample i is i / length, so with a length of 100 an output of 0.2 means that position 20 was
// read.
std::shared_ptr<const Sound> Ramp(std::size_t length) {
    auto sound = std::make_shared<Sound>();
    for (std::size_t i = 0; i < length; ++i)
        sound->samples.push_back(static_cast<float>(i) / static_cast<float>(length));
    return sound;
}

std::vector<float> Mixed(Mixer& mixer, std::size_t count) {
    // Filled with 99 so that a sample Mix skips, or adds to instead of overwriting, stands out.
    std::vector<float> out(count, 99.0f);
    mixer.Mix(out);
    return out;
}

TEST(MixerTest, AVoicePlaysItsSamplesOnceAndEndsWhileALoopGoesRound) {
    Mixer mixer;
    mixer.Start(1, Constant(0.25f, 100), {});
    // 100 outputs take the 40-sample loop round twice and 20 samples into a third pass, so the
    // second buffer starts in the middle of the sound. While both play, the sum is 0.25 + 0.125 =
    // 0.375.
    mixer.Start(2, Constant(0.125f, 40), {.loop = true});
    auto first = Mixed(mixer, 100);
    EXPECT_FLOAT_EQ(first.front(), 0.375f);
    EXPECT_FLOAT_EQ(first.back(), 0.375f);
    EXPECT_EQ(mixer.VoiceCount(), 1u) << "the one-shot has ended";
    auto second = Mixed(mixer, 100);
    EXPECT_TRUE(std::all_of(second.begin(), second.end(), [](float s) { return s == 0.125f; }))
        << "the loop without a gap";
    mixer.Stop(2);
    EXPECT_EQ(Mixed(mixer, 10), std::vector<float>(10, 0.0f))
        << "silence once stopped, the buffer overwritten";
}

TEST(MixerTest, PitchIsThePlaybackRateBetweenSamples) {
    Mixer mixer;
    mixer.Start(1, Ramp(100), {.pitch = 2});
    auto out = Mixed(mixer, 60);
    // Output 10 reads position 10 * 2 = 20, which holds 0.2. The 100 samples last 50 outputs, so
    // output 55 is silent.
    EXPECT_NEAR(out[10], 0.2f, 1e-6);
    EXPECT_EQ(out[55], 0.0f) << "twice as fast, so half as long";
    EXPECT_EQ(mixer.VoiceCount(), 0u);

    mixer.Start(2, Ramp(100), {.pitch = 0.5f});
    out = Mixed(mixer, 4);
    // Output 1 reads position 0.5, between 0 and 0.01, which gives 0.005.
    EXPECT_NEAR(out[1], 0.005f, 1e-6) << "halfway between two samples";
}

TEST(MixerTest, VolumesScaleAndNoSumOfVoicesPassesTheCeiling) {
    Mixer mixer;
    mixer.Start(1, Constant(0.4f, 10), {.volume = 0.5f});
    mixer.Start(2, Constant(0.1f, 10), {.volume = 2});
    // 0.4 * 0.5 + 0.1 * 1 = 0.3: the second volume of 2 counts as 1, otherwise the sum would be
    // 0.4.
    EXPECT_FLOAT_EQ(Mixed(mixer, 1)[0], 0.3f) << "below the knee the mix is exact; a volume is at most 1";
    for (VoiceId id = 10; id < 30; ++id) mixer.Start(id, Constant(1, 10), {});
    for (float sample : Mixed(mixer, 5)) {
        EXPECT_LE(std::abs(sample), Mixer::Ceiling);
        // A loud mix must also keep its sign, not wrap round to negative values.
        EXPECT_GT(sample, 0.0f);
    }
    float previous = 0;
    for (float in = 0; in < 20; in += 0.05f) {
        float out = Mixer::Limit(in);
        EXPECT_LE(out, Mixer::Ceiling) << in;
        EXPECT_GE(out, previous) << "louder in, never quieter out: " << in;
        EXPECT_FLOAT_EQ(Mixer::Limit(-in), -out);
        previous = out;
    }
}

TEST(MixerTest, WhenEveryVoiceIsTakenTheOldestOneShotGivesWayButNeverTheMusic) {
    Mixer mixer;
    // The loop starts first and is thus the oldest voice of all, so choosing by age alone would
    // drop it.
    mixer.Start(1, Constant(0.01f, 1000), {.loop = true});
    for (VoiceId id = 2; id <= Mixer::MaxVoices; ++id) mixer.Start(id, Constant(0.01f, 1000), {});
    ASSERT_EQ(mixer.VoiceCount(), Mixer::MaxVoices);
    mixer.Start(100, Constant(0.01f, 1000), {});
    EXPECT_EQ(mixer.VoiceCount(), Mixer::MaxVoices);
    mixer.Stop(1);
    EXPECT_EQ(mixer.VoiceCount(), Mixer::MaxVoices - 1) << "the loop was still there to stop";
    // Stopping an id that is no longer playing changes nothing, which is how the test learns that
    // voice 2 was the one replaced.
    mixer.Stop(2);
    EXPECT_EQ(mixer.VoiceCount(), Mixer::MaxVoices - 1) << "voice 2, the oldest one-shot, had given way";
    mixer.StopAll();
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(MixerTest, EmptySoundsAndStoppedPitchesAreRefused) {
    Mixer mixer;
    mixer.Start(1, nullptr, {});
    mixer.Start(2, Constant(0.5f, 0), {});
    // At pitch 0 a voice would never move on from its first sample and so never end.
    mixer.Start(3, Constant(0.5f, 10), {.pitch = 0});
    mixer.Start(4, Constant(0.5f, 10), {.pitch = -1});
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    EXPECT_EQ(Mixed(mixer, 3), std::vector<float>(3, 0.0f));
}

}  // namespace
