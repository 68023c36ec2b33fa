/*
 * Maps names to synthesis code and keeps each result once made, while the derived device decides
 * in StartVoice what playing means.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/log/Log.h"

namespace Platform {

void AudioDevice::Define(std::string name, std::function<Sound()> synthesise) {
    _sounds.try_emplace(std::move(name), Definition{std::move(synthesise), nullptr});
}

bool AudioDevice::IsDefined(std::string_view name) const {
    return _sounds.find(name) != _sounds.end();
}

std::shared_ptr<const Sound> AudioDevice::Definition::Samples() {
    if (!sound) sound = std::make_shared<const Sound>(synthesise());
    return sound;
}

void AudioDevice::Prepare(std::string_view name) {
    auto found = _sounds.find(name);
    if (found != _sounds.end() && Mixes()) found->second.Samples();
}

VoiceId AudioDevice::Play(std::string_view name, PlayOptions options) {
    auto found = _sounds.find(name);
    if (found == _sounds.end()) {
        Log::Error("No sound named '" + std::string(name) + "'");
        return 0;
    }
    Definition& definition = found->second;
    // A device may keep this callable for later: map nodes do not move and no definition is
    // erased, so the reference holds as long as the device lives.
    auto samples = [&definition] { return definition.Samples(); };
    // The number is spent even if the device then starts nothing.
    VoiceId id = ++_lastVoice;
    StartVoice(id, found->first, samples, options);
    return id;
}

}  // namespace Platform
