/*
 * Keeps one shared device behind a function-local static, which starts as a recording device and
 * is swapped by Install. Finding hardware is separate: OpenBestDevice returns a device without
 * installing it.
 */
#include "platform/haptics/Haptics.h"

#include "platform/haptics/RecordingHapticsDevice.h"
#include "platform/haptics/SdlHapticsDevice.h"

namespace Platform {

namespace {
std::shared_ptr<HapticsDevice>& Installed() {
    static std::shared_ptr<HapticsDevice> device = std::make_shared<RecordingHapticsDevice>();
    return device;
}
}  // namespace

HapticsDevice& Haptics::Device() {
    return *Installed();
}

// Replacing drops this holder's share, so a reference taken earlier from Device may dangle.
void Haptics::Install(std::shared_ptr<HapticsDevice> device) {
    Installed() = device ? std::move(device) : std::make_shared<RecordingHapticsDevice>();
}

std::shared_ptr<HapticsDevice> Haptics::OpenBestDevice() {
    auto device = SdlHapticsDevice::Open();
    if (device->IsVersionSupported()) return device;
    return std::make_shared<RecordingHapticsDevice>();
}

}  // namespace Platform
