#pragma once

#include <cstddef>
#include <vector>

#include "platform/haptics/HapticsDevice.h"

namespace Platform {

// Plays nothing and records every request, with capability answers set by the test. It is also the
// device of headless runs, which may play for thousands of levels: past `Limit` calls the older half of
// the record is dropped, so that its memory stays flat.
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

    static constexpr std::size_t Limit = 4096;

    void PlayPreset(HapticPreset preset) override { Record({Kind::Preset, preset}); }
    void PlayConstant(float amplitude, float frequency, float duration) override {
        Record({Kind::Constant, HapticPreset::Selection, amplitude, frequency, duration});
    }
    void Vibrate() override { Record({Kind::Vibrate}); }

    const std::vector<Call>& Calls() const { return _calls; }
    // Empties the list that Calls refers to, but keeps the capability answers.
    void Clear() { _calls.clear(); }

private:
    void Record(const Call& call) {
        if (_calls.size() >= Limit) _calls.erase(_calls.begin(), _calls.begin() + Limit / 2);
        _calls.push_back(call);
    }

    bool _versionSupported;
    bool _advanced;
    std::vector<Call> _calls;
};

}  // namespace Platform
