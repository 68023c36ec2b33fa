#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace Platform {

// Plays nothing and synthesises nothing: it records every sound started, in order, and which loops are
// still running, for headless runs and tests.
class RecordingAudioDevice : public AudioDevice {
public:
    struct Played {
        std::string sound;
        PlayOptions options;
    };

    void Stop(VoiceId voice) override;
    void StopAll() override { _loops.clear(); }
    void SetPaused(bool paused) override { _paused = paused; }

    const std::vector<Played>& Sounds() const { return _played; }
    // The names of the sounds played, in order.
    std::vector<std::string> Names() const;
    // The looping sounds not stopped yet, in the order they started.
    std::vector<std::string> Loops() const;
    bool Paused() const { return _paused; }
    void Clear() { _played.clear(); }

protected:
    void StartVoice(VoiceId id, std::string_view name, const std::function<std::shared_ptr<const Sound>()>& samples,
                    PlayOptions options) override;

private:
    struct Loop {
        VoiceId id;
        std::string sound;
    };
    std::vector<Played> _played;
    std::vector<Loop> _loops;
    bool _paused = false;
};

}  // namespace Platform
