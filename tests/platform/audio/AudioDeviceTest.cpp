/*
 * Checks the audio devices behind one interface: a recording device that only notes what was
 * played, and an SDL device that opens an output and mixes real samples. Sounds are defined as
 * callbacks, and counters inside them show when synthesis really happens. The SDL tests pick a
 * driver through environment variables, one that cannot open and one that writes to a file, so
 * that silence and sound can both be checked without a speaker.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/SoundSynth.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RawAudio.h"
#include "tests/support/TempDir.h"

using namespace Platform;

namespace {

// A 440 Hz sine of half a second at level 0.6. The disk driver test depends on this length: it
// stops the sound after about 0.4 s, while it is still playing.
Sound Beep() {
    const Tone tone{Waveform::Sine, 440, 440, 0, 0.5f, 0.6f, 0.005f, 0.001f};
    return SoundSynth::Render(std::span(&tone, 1));
}

// SDL_AUDIODRIVER (and its file) for the life of a test.
class DriverChoice {
public:
    // Has to exist before the device is opened, since SDL reads these variables as it starts its
    // audio. The final 1 lets SDL_setenv replace a value already in the environment.
    DriverChoice(const char* driver, const std::string& file = "") {
        SDL_setenv("SDL_AUDIODRIVER", driver, 1);
        SDL_setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~DriverChoice() {
        SDL_setenv("SDL_AUDIODRIVER", "", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", "", 1);
    }
};

TEST(AudioDeviceTest, TheRecordingDeviceKeepsWhatWasPlayedInOrderAndNeverSynthesises) {
    Testing::LogCapture log;
    RecordingAudioDevice device;
    int synthesised = 0;
    // The comma raises the counter before the sound is made, so any call shows. The second
    // definition of 'beep' adds 100 instead, which would tell it apart from the first if either
    // were run.
    device.Define("beep", [&] { return ++synthesised, Beep(); });
    device.Define("music", [&] { return ++synthesised, Beep(); });
    device.Define("beep", [&] { return synthesised += 100, Beep(); });
    EXPECT_TRUE(device.IsDefined("beep"));
    EXPECT_FALSE(device.IsDefined("boop"));

    VoiceId first = device.Play("beep", {.volume = 0.5f, .pitch = 1.5f});
    VoiceId music = device.Play("music", {.loop = true});
    // An unknown name gives id 0, which no real voice gets here, logs an error and leaves no entry
    // in the record: Names still lists two sounds.
    VoiceId unknown = device.Play("boop");
    EXPECT_TRUE(log.ExpectError("No sound named 'boop'"));
    EXPECT_NE(first, 0u);
    EXPECT_NE(music, first);
    EXPECT_EQ(unknown, 0u);
    EXPECT_EQ(device.Names(), (std::vector<std::string>{"beep", "music"}));
    EXPECT_FLOAT_EQ(device.Sounds()[0].options.pitch, 1.5f);
    EXPECT_EQ(device.Loops(), (std::vector<std::string>{"music"}));
    device.Stop(first);
    EXPECT_EQ(device.Loops(), (std::vector<std::string>{"music"})) << "stopping a one-shot leaves the loop";
    device.Stop(music);
    EXPECT_TRUE(device.Loops().empty());
    device.Play("music", {.loop = true});
    device.StopAll();
    EXPECT_TRUE(device.Loops().empty());
    std::size_t played = device.Names().size();
    device.Prepare("music");
    // Preparing an unknown name is quiet, unlike playing one: the log must hold no further error
    // at the end of the test.
    device.Prepare("boop");
    EXPECT_EQ(device.Names().size(), played) << "preparing plays nothing";
    EXPECT_EQ(synthesised, 0);
    EXPECT_TRUE(log.Unexpected().empty());
}

// A headless run of many levels plays sounds without end: the record keeps only the latest ones.
TEST(AudioDeviceTest, TheRecordKeepsTheLatestSoundsOnly) {
    RecordingAudioDevice device;
    device.Define("old", [] { return Beep(); });
    device.Define("new", [] { return Beep(); });
    device.Play("old");
    // With 'old' this makes MaxKept + 1 plays, one more than the record holds, so exactly the
    // first must drop out.
    for (std::size_t i = 0; i < RecordingAudioDevice::MaxKept; ++i) device.Play("new");
    auto names = device.Names();
    EXPECT_EQ(names.size(), RecordingAudioDevice::MaxKept);
    EXPECT_EQ(std::count(names.begin(), names.end(), "old"), 0) << "the oldest sound made room";
}

TEST(AudioDeviceTest, TheCurrentDeviceRecordsUntilAnotherIsInstalled) {
    // The rest of the test compares against this starting state, so it stops here if some other
    // device is in place.
    ASSERT_NE(dynamic_cast<RecordingAudioDevice*>(&Audio::Device()), nullptr);
    auto recording = std::make_shared<RecordingAudioDevice>();
    Audio::Install(recording);
    Audio::Device().Define("beep", Beep);
    Audio::Device().Play("beep");
    EXPECT_EQ(recording->Names(), (std::vector<std::string>{"beep"}));
    Audio::Install(nullptr);
    // `recording` still owns the first device, so its address cannot have been reused and
    // differing pointers do mean a different device.
    EXPECT_NE(&Audio::Device(), recording.get());
    EXPECT_FALSE(Audio::Device().IsDefined("beep")) << "a fresh device";
}

TEST(AudioDeviceTest, TheOutputOpensAtTheFirstSoundAndWithoutOneTheGameGoesOnSilently) {
    Testing::LogCapture log;
    DriverChoice choice("no-such-driver");
    EXPECT_TRUE(Audio::DriverChosen());
    auto device = Audio::OpenBestDevice();
    auto* sdl = dynamic_cast<SdlAudioDevice*>(device.get());
    ASSERT_NE(sdl, nullptr);
    EXPECT_FALSE(sdl->IsOpen()) << "nothing is opened before a sound is wanted";
    int synthesised = 0;
    device->Define("beep", [&] { return ++synthesised, Beep(); });
    // Neither defining a sound nor pausing may try the output; the attempt, and the message about
    // its failure, wait for the first Play.
    device->SetPaused(true);
    EXPECT_TRUE(log.Infos().empty());
    device->Play("beep");
    // A second Play after the failure must not report it again, and the sound's callback stays
    // unrun because there is no output to hear it.
    device->Play("beep", {.loop = true});
    device->StopAll();
    EXPECT_FALSE(sdl->IsOpen());
    ASSERT_EQ(log.Infos().size(), 1u) << "said once";
    EXPECT_NE(log.Infos()[0].find("No sound output"), std::string::npos) << log.Infos()[0];
    EXPECT_EQ(synthesised, 0) << "nothing to synthesise for";
    EXPECT_TRUE(log.Errors().empty());
}

TEST(AudioDeviceTest, NoDriverIsChosenWhenTheVariableIsEmpty) {
    DriverChoice choice("");
    EXPECT_FALSE(Audio::DriverChosen());
}

// SDL's disk driver writes what the mixer made, at the pace of a real device.
TEST(SdlAudioDeviceTest, APlayedSoundReachesTheDriverOnceSynthesisedAndSilenceFollowsAStop) {
    Testing::TempDir temp;
    auto file = temp.Path() / "out.raw";
    DriverChoice choice("disk", file.string());
    auto device = std::make_unique<SdlAudioDevice>();
    ASSERT_TRUE(device->Open());
    int synthesised = 0;
    device->Define("beep", [&] { return ++synthesised, Beep(); });
    // The callback has run by the time Prepare returns. Both plays below share that one result,
    // even at different volumes and pitches.
    device->Prepare("beep");
    EXPECT_EQ(synthesised, 1) << "prepared ahead of its first use";
    device->Play("beep");
    device->Play("beep", {.volume = 0.5f, .pitch = 2});
    EXPECT_EQ(synthesised, 1) << "kept for every use";
    // Waits until the file holds this much audio, counted as one float per sample: 0.4 s is 0.4 *
    // SampleRate * 4 bytes. It looks every 10 ms and gives up after 400 tries, about 4 s, leaving
    // the checks below to fail. The exists test comes first because file_size throws for a missing
    // file.
    auto waitForSeconds = [&](double seconds) {
        auto bytes = static_cast<std::uintmax_t>(seconds * Sound::SampleRate * sizeof(float));
        for (int i = 0;
             i < 400 && !(std::filesystem::exists(file) && std::filesystem::file_size(file) >= bytes); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    waitForSeconds(0.4);
    device->StopAll();
    // Turns the file's size into a count of samples, marking how far the driver had written when
    // the stop came.
    auto heardUntil = std::filesystem::file_size(file) / sizeof(float);
    waitForSeconds(static_cast<double>(heardUntil) / Sound::SampleRate + 0.2);
    // Closes the device before the file is read, so that no more samples are being written to it.
    device.reset();

    auto samples = Testing::ReadRawFloats(file);
    ASSERT_GT(samples.size(), heardUntil + Sound::SampleRate / 10) << "the driver went on writing";
    // The first 0.3 s lies within the 0.5 s beep and before the stop, so it must be loud.
    auto heard = std::span<const float>(samples).first(Sound::SampleRate * 3 / 10);
    EXPECT_GT(Testing::Rms(heard), 0.1);
    for (float sample : samples) ASSERT_LT(std::abs(sample), 1.0f);
    // SDL may have mixed one buffer ahead when the stop came.
    auto after = std::span<const float>(samples).subspan(heardUntil + 4096);
    EXPECT_LT(Testing::Rms(after), 1e-6) << "nothing after StopAll";
}

}  // namespace
