#include "platform/audio/BrowserAudioDevice.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/log/Log.h"

// The page's output calls this for the next samples of `device` (the one that opened it).
extern "C" EMSCRIPTEN_KEEPALIVE const float* GateholdMixAudio(Platform::BrowserAudioDevice* device,
                                                              int frames) {
    return device->Mix(frames);
}

namespace Platform {
namespace {

// The formatter would break the JavaScript bodies.
// clang-format off
EM_JS(int, OpenPageAudio, (Platform::BrowserAudioDevice* device, int sampleRate, int chunkFrames), {
    if (!Module.gateholdAudio) return 0;
    const mix = (count) => {
        const at = Module._GateholdMixAudio(device, count) >> 2;
        return Module.HEAPF32.subarray(at, at + count);
    };
    return Module.gateholdAudio.open(sampleRate, chunkFrames, mix) ? 1 : 0;
});
EM_JS(void, PausePageAudio, (int paused), {
    Module.gateholdAudio.setPaused(paused != 0);
});
EM_JS(void, ClosePageAudio, (), {
    Module.gateholdAudio.close();
});
EM_JS(int, PageAudioRunning, (), {
    const context = Module.gateholdAudio && Module.gateholdAudio.context;
    return context && context.state === "running" ? 1 : 0;
});
// clang-format on

}  // namespace

bool BrowserAudioDevice::Open() {
    if (_open || _failed) return _open;
    _open = OpenPageAudio(this, Sound::SampleRate, ChunkFrames) != 0;
    _failed = !_open;
    if (_failed) Log::Info("No sound output in this page: the game plays silently");
    if (_open && _paused) PausePageAudio(1);
    return _open;
}

BrowserAudioDevice::~BrowserAudioDevice() {
    if (_open) ClosePageAudio();
}

const float* BrowserAudioDevice::Mix(int frames) {
    if (!_waiting.empty() && PageAudioRunning()) {
        for (auto& voice : _waiting) _mixer.Start(voice.id, voice.samples(), voice.options);
        _waiting.clear();
    }
    _buffer.resize(static_cast<std::size_t>(std::max(frames, 0)));
    _mixer.Mix(_buffer);
    return _buffer.data();
}

// The page runs on one thread: the output asks for samples between frames, never during a call here.
void BrowserAudioDevice::StartVoice(VoiceId id, std::string_view,
                                    const std::function<std::shared_ptr<const Sound>()>& samples,
                                    PlayOptions options) {
    if (!Open()) return;
    if (PageAudioRunning()) return _mixer.Start(id, samples(), options);
    // Until the player's first gesture (and while the browser holds the output) nothing is heard: a music
    // loop, the longest sound to synthesise, waits to be made until the output runs, and the page's start
    // does not pay for it. An effect would only come late: it is left out.
    if (options.loop) _waiting.push_back({id, samples, options});
}

void BrowserAudioDevice::Stop(VoiceId voice) {
    std::erase_if(_waiting, [voice](const Waiting& waiting) { return waiting.id == voice; });
    _mixer.Stop(voice);
}

void BrowserAudioDevice::StopAll() {
    _waiting.clear();
    _mixer.StopAll();
}

void BrowserAudioDevice::SetPaused(bool paused) {
    _paused = paused;
    if (_open) PausePageAudio(paused ? 1 : 0);
}

}  // namespace Platform
