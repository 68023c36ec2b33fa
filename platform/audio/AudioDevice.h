#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/PlayOptions.h"
#include "platform/audio/Sound.h"

namespace Platform {

// Where sounds are heard. Sounds are defined by name with the code that synthesises them; a sound is
// synthesised the first time a device that mixes needs its samples, so defining costs nothing. Every
// request returns at once.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Names a sound. A name defined again keeps its first definition.
    void Define(std::string name, std::function<Sound()> synthesise);
    bool IsDefined(std::string_view name) const;
    // Synthesises a defined sound now on a device that mixes, so that its first Play costs nothing (a long
    // loop takes tens of milliseconds); elsewhere, and for an undefined name, nothing.
    void Prepare(std::string_view name);
    // Starts a defined sound; an undefined one is an error line naming it, and voice 0.
    VoiceId Play(std::string_view name, PlayOptions options = {});
    // Stops one voice; a voice that has ended already, or 0, is ignored.
    virtual void Stop(VoiceId voice) = 0;
    // Silences everything at once.
    virtual void StopAll() = 0;
    // Holds every voice where it is (the application went to the background) or lets them play on.
    virtual void SetPaused(bool paused) = 0;

protected:
    // Whether the device needs the samples of what it plays (one that only records does not).
    virtual bool Mixes() const { return false; }
    // Begins a voice of a defined sound; `samples` synthesises it on first call and keeps it after.
    virtual void StartVoice(VoiceId id, std::string_view name,
                            const std::function<std::shared_ptr<const Sound>()>& samples,
                            PlayOptions options) = 0;

private:
    struct Definition {
        std::function<Sound()> synthesise;
        std::shared_ptr<const Sound> sound;

        std::shared_ptr<const Sound> Samples();
    };
    std::map<std::string, Definition, std::less<>> _sounds;
    VoiceId _lastVoice = 0;
};

}  // namespace Platform
