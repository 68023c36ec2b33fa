#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace Platform {

// Plays nothing and synthesises nothing: it records the sounds started, in order, and which loops are
// still running, for headless runs and tests. It keeps the latest MaxKept sounds only, so that a long
// headless run does not grow with every sound it plays.
class RecordingAudioDevice : public AudioDevice {
public:
    struct Played {
        std::string sound;
        PlayOptions options;
    };

    void Stop(VoiceId voice) override;
    void StopAll() override { _loops.clear(); }
    void SetPaused(bool paused) override { _paused = paused; }

    static constexpr std::size_t MaxKept = 4096;

    const std::deque<Played>& Sounds() const { return _played; }
    // The names of the sounds played, in order.
    std::vector<std::string> Names() const;
    // The looping sounds not stopped yet, in the order they started.
    std::vector<std::string> Loops() const;
    bool Paused() const { return _paused; }
    void Clear() { _played.clear(); }

protected:
    void StartVoice(VoiceId id, std::string_view name,
                    const std::function<std::shared_ptr<const Sound>()>& samples,
                    PlayOptions options) override;

private:
    struct Loop {
        VoiceId id;
        std::string sound;
    };
    std::deque<Played> _played;
    std::vector<Loop> _loops;
    bool _paused = false;
};

}  // namespace Platform
