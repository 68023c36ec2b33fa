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
    _buffer.resize(static_cast<std::size_t>(std::max(frames, 0)));
    _mixer.Mix(_buffer);
    return _buffer.data();
}

// The page runs on one thread: the output asks for samples between frames, never during a call here.
void BrowserAudioDevice::StartVoice(VoiceId id, std::string_view,
                                    const std::function<std::shared_ptr<const Sound>()>& samples,
                                    PlayOptions options) {
    if (!Open()) return;
    _mixer.Start(id, samples(), options);
}

void BrowserAudioDevice::Stop(VoiceId voice) {
    _mixer.Stop(voice);
}

void BrowserAudioDevice::StopAll() {
    _mixer.StopAll();
}

void BrowserAudioDevice::SetPaused(bool paused) {
    _paused = paused;
    if (_open) PausePageAudio(paused ? 1 : 0);
}

}  // namespace Platform
