#pragma once

namespace ZeltoGameKit {

// Registers the application-wide start-up components (FirebaseKit, FacebookKit, AppTrackingTrasparencyKit,
// GameKitCore) under the names scene data uses.
class KitServicesModule {
public:
    static void RegisterTypes();
};

}  // namespace ZeltoGameKit
