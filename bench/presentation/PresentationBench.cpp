#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <memory>

#include "app/Modules.h"
#include "game/match/GameManager.h"
#include "game/match/Services.h"
#include "game/presentation/GameSounds.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/World.h"
#include "platform/data/AppResources.h"
#include "platform/data/JsonSceneLoader.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

using namespace Platform;

namespace {

bool InMenu() {
    auto services = Services::Instance();
    return services && services->GameManager() && services->GameManager()->GameState() == GameState::Menu;
}

// From nothing to the first drawn frame of the menu, as a player waits for it: the offscreen window and its
// context, the real main scene and its level scene from the asset files, the font and shaders, and every
// frame (drawn and finished) until the menu shows. A new player: an empty data folder.
void StartToFirstMenuFrame(benchmark::State& state) {
    Log::SetConsole(false);
    auto data = std::filesystem::temp_directory_path() / "gatehold_presentation_bench";
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        auto window = Window::Open({WindowMode::Offscreen});
        if (!window) return state.SkipWithError("no offscreen window");
        PreferenceStore::Open(data);
        AnalyticsSdk::SetDataFolder(data);
        RegisterModules();
        std::string assets = GATEHOLD_SOURCE_DIR "/assets";
        AppResources::SetAssetsRoot(assets);
        World world;
        world.SetSceneLoader(JsonSceneLoader::Open(std::make_shared<AssetLibrary>(assets)));
        world.Service<Renderer>();
        if (!world.LoadNow(0)) return state.SkipWithError("the main scene did not load");
        int frames = 0;
        bool drawnInMenu = false;
        while (!drawnInMenu && frames < 600) {
            drawnInMenu = InMenu();  // the state the coming frame draws
            world.Step(1.0f / 60);
            world.Service<Renderer>().Draw();
            window->Present();
            glFinish();
            ++frames;
        }
        if (!drawnInMenu) return state.SkipWithError("the menu never showed");
        state.counters["frames"] = frames;
    }
    PreferenceStore::Close();
    std::filesystem::remove_all(data);
}
// Once, in a fresh process: a second run would find the font already baked and the files cached.
BENCHMARK(StartToFirstMenuFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// A device that synthesises every sound it is asked to play, and plays nothing.
class SynthesisingDevice : public AudioDevice {
public:
    void Stop(VoiceId) override {}
    void StopAll() override {}
    void SetPaused(bool) override {}
    std::size_t samples = 0;

protected:
    void StartVoice(VoiceId, std::string_view, const std::function<std::shared_ptr<const Sound>()>& sound,
                    PlayOptions) override {
        samples += sound()->samples.size();
    }
};

// A loop of level music synthesised from nothing, as the first frame of a play (or the menu's, for its own
// loop) pays for it.
void SynthesiseMusicLoop(benchmark::State& state) {
    for (auto _ : state) {
        SynthesisingDevice device;
        GameSounds::Define(device);
        device.Play(GameSounds::LevelMusic[0]);
        benchmark::DoNotOptimize(device.samples);
    }
}
BENCHMARK(SynthesiseMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
