/*
 * Keeps two separate records, a bounded history of starts and a list of running loops; stopping a
 * voice changes only the second, so Names() still includes it.
 */
#include "platform/audio/RecordingAudioDevice.h"

namespace Platform {

void RecordingAudioDevice::StartVoice(VoiceId id, std::string_view name,
                                      const std::function<std::shared_ptr<const Sound>()>&,
                                      PlayOptions options) {
    // Only the history is trimmed: a loop whose entry is dropped here still shows in Loops() until
    // it is stopped.
    if (_played.size() == MaxKept) _played.pop_front();
    _played.push_back({std::string(name), options});
    if (options.loop) _loops.push_back({id, std::string(name)});
}

void RecordingAudioDevice::Stop(VoiceId voice) {
    std::erase_if(_loops, [voice](const Loop& loop) { return loop.id == voice; });
}

std::vector<std::string> RecordingAudioDevice::Names() const {
    std::vector<std::string> names;
    for (const auto& played : _played) names.push_back(played.sound);
    return names;
}

std::vector<std::string> RecordingAudioDevice::Loops() const {
    std::vector<std::string> names;
    for (const auto& loop : _loops) names.push_back(loop.sound);
    return names;
}

}  // namespace Platform
