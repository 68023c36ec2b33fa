/*
 * Checks which way a vibration request takes for given hardware, how strong the presets are, and
 * which device the game ends up with. Routes and presets come from static functions that need no
 * hardware, while tests that open the real device adapt to the machine they run on. The current
 * device is shared by the whole process, so a test that installs its own must put the default
 * back.
 */
#include <gtest/gtest.h>

#include "platform/haptics/Haptics.h"
#include "platform/haptics/RecordingHapticsDevice.h"
#include "platform/haptics/SdlHapticsDevice.h"

using namespace Platform;

namespace {

TEST(SdlHapticsDeviceTest, RequestsTakeTheBestWayTheHardwareOffers) {
    struct Case {
        const char* name;
        HapticCapabilities capabilities;
        HapticRoute rumble;
        HapticRoute constant;
    };
    // Where both are offered, a rumble request takes the device's own rumble and a constant one
    // takes the effect, as the last row shows. With only one of them, both requests fall back to
    // it. The last row is filled in by position, so it depends on the order of the fields in
    // HapticCapabilities.
    const Case cases[] = {
        {"nothing to vibrate with", {}, HapticRoute::None, HapticRoute::None},
        {"a rumbling controller",
         {.controllerRumble = true},
         HapticRoute::ControllerRumble,
         HapticRoute::ControllerRumble},
        {"a haptic device that only rumbles",
         {.haptic = true, .hapticRumble = true},
         HapticRoute::HapticRumble,
         HapticRoute::HapticRumble},
        {"a haptic device with effects but no rumble",
         {.haptic = true, .sineEffect = true},
         HapticRoute::Effect,
         HapticRoute::Effect},
        {"a haptic device with everything",
         {true, true, true, true, false},
         HapticRoute::HapticRumble,
         HapticRoute::Effect},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(SdlHapticsDevice::RumbleRoute(test.capabilities), test.rumble);
        EXPECT_EQ(SdlHapticsDevice::ConstantRoute(test.capabilities), test.constant);
    }
}

TEST(SdlHapticsDeviceTest, PresetsGrowFromLightToHeavy) {
    EXPECT_LT(SdlHapticsDevice::PresetPulse(HapticPreset::LightImpact).strength,
              SdlHapticsDevice::PresetPulse(HapticPreset::MediumImpact).strength);
    EXPECT_LT(SdlHapticsDevice::PresetPulse(HapticPreset::MediumImpact).strength,
              SdlHapticsDevice::PresetPulse(HapticPreset::HeavyImpact).strength);
    // The loop runs over the table of names, so a preset added there is checked here too. Strength
    // must be above 0 and at most 1, and the pulse must last some time.
    for (auto [preset, name] : HapticPresetNames) {
        SCOPED_TRACE(name);
        HapticPulse pulse = SdlHapticsDevice::PresetPulse(preset);
        EXPECT_GT(pulse.strength, 0);
        EXPECT_LE(pulse.strength, 1);
        EXPECT_GT(pulse.seconds, 0);
    }
}

// Here there is no haptic hardware: the device says so and every request is accepted and plays nothing.
TEST(SdlHapticsDeviceTest, WithoutHardwareEveryRequestIsHarmless) {
    auto device = SdlHapticsDevice::Open();
    ASSERT_TRUE(device);
    // The expectations below hold only where nothing can vibrate, so other machines skip them.
    if (device->Capabilities().haptic || device->Capabilities().controllerRumble)
        GTEST_SKIP() << "this machine has haptic hardware";
    EXPECT_FALSE(device->IsVersionSupported());
    EXPECT_FALSE(device->MeetsAdvancedRequirements());
    // There is nothing to compare after these calls: the test passes if they return normally.
    device->PlayPreset(HapticPreset::HeavyImpact);
    device->PlayConstant(0.7f, 0.2f, 1.0f);
    device->Vibrate();
}

// The device the window mode installs: SDL's where something can vibrate, a recording one elsewhere.
TEST(HapticsTest, TheBestDeviceIsTheHardwareWhereThereIsAnyAndARecordingOneElsewhere) {
    // The machine is asked first, so that the same test holds with hardware and without.
    bool hardware = SdlHapticsDevice::Open()->IsVersionSupported();
    auto best = Haptics::OpenBestDevice();
    ASSERT_TRUE(best);
    // The two casts have opposite expectations, so exactly one of the device types must be found.
    EXPECT_EQ(dynamic_cast<SdlHapticsDevice*>(best.get()) != nullptr, hardware);
    EXPECT_EQ(dynamic_cast<RecordingHapticsDevice*>(best.get()) != nullptr, !hardware);
}

// The headless game's device: a run of thousands of levels keeps the newest calls and flat memory.
TEST(HapticsTest, ARecordingDeviceKeepsItsNewestCallsWithinItsLimit) {
    RecordingHapticsDevice device;
    // Three times the limit forces the device to drop old calls.
    for (std::size_t i = 0; i < 3 * RecordingHapticsDevice::Limit; ++i) device.Vibrate();
    device.PlayPreset(HapticPreset::HeavyImpact);
    EXPECT_LE(device.Calls().size(), RecordingHapticsDevice::Limit);
    // The lower bound lets the device drop old calls in blocks rather than one at a time, as long
    // as half the limit remains.
    EXPECT_GE(device.Calls().size(), RecordingHapticsDevice::Limit / 2);
    // The newest call is at the back and must not be among those dropped.
    EXPECT_EQ(device.Calls().back(), (RecordingHapticsDevice::Call{RecordingHapticsDevice::Kind::Preset,
                                                                   HapticPreset::HeavyImpact}));
}

TEST(HapticsTest, TheCurrentDeviceRecordsUntilAnotherIsInstalled) {
    // This relies on no earlier test having left another device installed.
    auto* initial = dynamic_cast<RecordingHapticsDevice*>(&Haptics::Device());
    ASSERT_NE(initial, nullptr);
    // The two flags are what the device answers about version support and advanced requirements,
    // checked further down.
    auto recording = std::make_shared<RecordingHapticsDevice>(true, false);
    Haptics::Install(recording);
    Haptics::Device().PlayPreset(HapticPreset::HeavyImpact);
    Haptics::Device().PlayConstant(0.7f, 0.2f, 1.0f);
    Haptics::Device().Vibrate();
    using Call = RecordingHapticsDevice::Call;
    using Kind = RecordingHapticsDevice::Kind;
    // Each call fills in only what it was given: the constant one keeps Selection as its preset,
    // and the others leave the amounts at their defaults.
    EXPECT_EQ(recording->Calls(),
              (std::vector<Call>{{Kind::Preset, HapticPreset::HeavyImpact},
                                 {Kind::Constant, HapticPreset::Selection, 0.7f, 0.2f, 1.0f},
                                 {Kind::Vibrate}}));
    EXPECT_TRUE(Haptics::Device().IsVersionSupported());
    EXPECT_FALSE(Haptics::Device().MeetsAdvancedRequirements());
    // Installing null brings back a recording device in place of the test's own.
    Haptics::Install(nullptr);
    // The test still holds its recorder, so the address cannot have been reused and comparing it
    // is meaningful.
    EXPECT_NE(&Haptics::Device(), recording.get());
    EXPECT_NE(dynamic_cast<RecordingHapticsDevice*>(&Haptics::Device()), nullptr);
}

}  // namespace
