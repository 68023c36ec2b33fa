#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/presentation/GameSounds.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSynth.h"

using Platform::Sound;
using Platform::SoundSynth;

namespace {

// A device that keeps the samples of every sound it starts.
class SynthesisingDevice : public Platform::AudioDevice {
public:
    void Stop(Platform::VoiceId) override {}
    void StopAll() override {}
    void SetPaused(bool) override {}

    const Sound& SoundOf(std::string_view name) {
        Play(name);
        return *_sounds.at(std::string(name));
    }

protected:
    void StartVoice(Platform::VoiceId, std::string_view name,
                    const std::function<std::shared_ptr<const Sound>()>& samples,
                    Platform::PlayOptions) override {
        _sounds[std::string(name)] = samples();
    }

private:
    std::map<std::string, std::shared_ptr<const Sound>> _sounds;
};

class GameSoundsTest : public testing::Test {
protected:
    GameSoundsTest() { GameSounds::Define(device); }

    // How much of the loop's loudness is left when it is compared with itself `shift` samples on: near 0
    // for a loop that repeats at that distance.
    static float Difference(const Sound& sound, std::size_t shift) {
        const auto& samples = sound.samples;
        double sum = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            double step = samples[i] - samples[(i + shift) % samples.size()];
            sum += step * step;
        }
        return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size()))) /
               SoundSynth::Rms(sound);
    }

    SynthesisingDevice device;
};

TEST_F(GameSoundsTest, EachPartsLoopPlaysHalfAMinuteOfItsOwnBeforeItRepeats) {
    std::vector<const Sound*> loops;
    for (auto name : GameSounds::LevelMusic) loops.push_back(&device.SoundOf(name));
    for (std::size_t i = 0; i < loops.size(); ++i) {
        const Sound& loop = *loops[i];
        EXPECT_GE(loop.Seconds(), 30) << GameSounds::LevelMusic[i];
        // Its halves and quarters are no copies of one another: the tune and the chords move on.
        for (std::size_t part : {2u, 4u})
            EXPECT_GT(Difference(loop, loop.samples.size() / part), 0.5f)
                << GameSounds::LevelMusic[i] << " 1/" << part;
        for (std::size_t j = 0; j < i; ++j) {
            std::size_t length = std::min(loop.samples.size(), loops[j]->samples.size());
            double apart = 0;
            for (std::size_t k = 0; k < length; ++k)
                apart += std::abs(loop.samples[k] - loops[j]->samples[k]);
            EXPECT_GT(apart / static_cast<double>(length), 0.05)
                << "loops " << i << " and " << j << " differ";
        }
    }
}

// The balance of the mix is the sound manager's two volumes, because every loop is equally loud and every
// effect peaks alike.
TEST_F(GameSoundsTest, LoopsShareOneLoudnessAndEffectsOnePeak) {
    std::vector<std::string_view> loops(GameSounds::LevelMusic.begin(), GameSounds::LevelMusic.end());
    loops.push_back(GameSounds::MenuMusic);
    float rms = SoundSynth::Rms(device.SoundOf(loops.front()));
    EXPECT_GT(rms, 0.1f);
    for (auto loop : loops) {
        const Sound& sound = device.SoundOf(loop);
        EXPECT_NEAR(SoundSynth::Rms(sound), rms, 1e-3f) << loop;
        EXPECT_LT(SoundSynth::Peak(sound), 1.0f) << loop << " never clips by itself";
    }
    for (auto effect : {GameSounds::GateSlam, GameSounds::EnemyCrushed, GameSounds::Coin, GameSounds::Click,
                        GameSounds::Win, GameSounds::BossDown}) {
        EXPECT_NEAR(SoundSynth::Peak(device.SoundOf(effect)),
                    SoundSynth::Peak(device.SoundOf(GameSounds::Loss)), 1e-3f)
            << effect;
    }
}

}  // namespace
