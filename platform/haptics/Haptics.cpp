#include "platform/haptics/Haptics.h"

#include "platform/haptics/RecordingHapticsDevice.h"

namespace Platform {

namespace {
std::shared_ptr<HapticsDevice>& Installed() {
    static std::shared_ptr<HapticsDevice> device = std::make_shared<RecordingHapticsDevice>();
    return device;
}
}  // namespace

HapticsDevice& Haptics::Device() { return *Installed(); }

void Haptics::Install(std::shared_ptr<HapticsDevice> device) {
    Installed() = device ? std::move(device) : std::make_shared<RecordingHapticsDevice>();
}

}  // namespace Platform
