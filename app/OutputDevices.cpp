#include "app/OutputDevices.h"

#include "platform/audio/Audio.h"
#include "platform/haptics/Haptics.h"

void OutputDevices::Open(const CommandLine& options) {
    if (options.Headless) return;
    bool window = !options.Offscreen;
    if (window) Platform::Haptics::Install(Platform::Haptics::OpenBestDevice());
    if (window || Platform::Audio::DriverChosen()) Platform::Audio::Install(Platform::Audio::OpenBestDevice());
}

void OutputDevices::Close() {
    Platform::Audio::Install(nullptr);
    Platform::Haptics::Install(nullptr);
}
