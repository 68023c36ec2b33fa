/*
 * Stands in for vibration hardware by appending each request to a list in call order, which a test
 * can read back and compare. The capability answers are only reported: requests are recorded
 * whatever they say.
 */
#pragma once

#include <vector>

#include "platform/haptics/HapticsDevice.h"

namespace Platform {

// Plays nothing and records every request, with capability answers set by the test.
class RecordingHapticsDevice : public HapticsDevice {
public:
    enum class Kind { Preset, Constant, Vibrate };
    struct Call {
        // Fields that a kind does not use keep their defaults, so two equal requests compare equal
        // as whole records.
        Kind kind;
        HapticPreset preset = HapticPreset::Selection;
        float amplitude = 0;
        float frequency = 0;
        float duration = 0;
        bool operator==(const Call&) const = default;
    };

    RecordingHapticsDevice(bool versionSupported = false, bool advanced = false)
        : _versionSupported(versionSupported), _advanced(advanced) {}

    bool IsVersionSupported() const override { return _versionSupported; }
    bool MeetsAdvancedRequirements() const override { return _advanced; }
    void SetCapabilities(bool versionSupported, bool advanced) {
        _versionSupported = versionSupported;
        _advanced = advanced;
    }

    void PlayPreset(HapticPreset preset) override { _calls.push_back({Kind::Preset, preset}); }
    void PlayConstant(float amplitude, float frequency, float duration) override {
        // The numbers are kept as passed, without clamping; the preset is only a filler here.
        _calls.push_back({Kind::Constant, HapticPreset::Selection, amplitude, frequency, duration});
    }
    void Vibrate() override { _calls.push_back({Kind::Vibrate}); }

    const std::vector<Call>& Calls() const { return _calls; }
    // Empties the list that Calls refers to, but keeps the capability answers.
    void Clear() { _calls.clear(); }

private:
    bool _versionSupported;
    bool _advanced;
    std::vector<Call> _calls;
};

}  // namespace Platform
