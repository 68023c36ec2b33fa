#include "app/OutputDevices.h"

#include "platform/audio/Audio.h"
#include "platform/haptics/Haptics.h"

namespace {
// What Open installed, for Close to take back (and nothing else: a test's own devices stay).
bool audioOpened = false;
bool hapticsOpened = false;
}  // namespace

void OutputDevices::Open(const CommandLine& options) {
    if (options.Headless) return;
    hapticsOpened = !options.Offscreen;
    audioOpened = !options.Offscreen || Platform::Audio::DriverChosen();
    if (hapticsOpened) Platform::Haptics::Install(Platform::Haptics::OpenBestDevice());
    if (audioOpened) Platform::Audio::Install(Platform::Audio::OpenBestDevice());
}

void OutputDevices::Close() {
    if (audioOpened) Platform::Audio::Install(nullptr);
    if (hapticsOpened) Platform::Haptics::Install(nullptr);
    audioOpened = hapticsOpened = false;
}
