#include "app/OutputDevices.h"

#include "platform/audio/Audio.h"
#include "platform/haptics/Haptics.h"
#include "platform/window/AppLifecycle.h"

namespace {
// What Open installed, for Close to take back (and nothing else: a test's own devices stay).
bool audioOpened = false;
bool hapticsOpened = false;
int lifecycleListener = -1;
}  // namespace

void OutputDevices::Open(const CommandLine& options) {
    if (options.Headless) return;
    hapticsOpened = !options.Offscreen;
    audioOpened = !options.Offscreen || Platform::Audio::DriverChosen();
    if (hapticsOpened) Platform::Haptics::Install(Platform::Haptics::OpenBestDevice());
    if (audioOpened) Platform::Audio::Install(Platform::Audio::OpenBestDevice());
    // A game sent to the background falls silent until it is back.
    lifecycleListener = Platform::AppLifecycle::AddListener(
        [](bool inBackground) { Platform::Audio::Device().SetPaused(inBackground); });
}

void OutputDevices::Close() {
    Platform::AppLifecycle::RemoveListener(lifecycleListener);
    lifecycleListener = -1;
    if (audioOpened) Platform::Audio::Install(nullptr);
    if (hapticsOpened) Platform::Haptics::Install(nullptr);
    audioOpened = hapticsOpened = false;
}
