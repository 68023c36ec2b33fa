#pragma once

#include <cstdint>

namespace ZeltoGameKit {

// The kit's modules. ModuleHelper gives their display names and folders. (The enumerator is spelt
// AppTrackingTrasparency; its display name and folder read "Transparency".)
enum class Module : std::int32_t {
    Core = 0,
    AppTrackingTrasparency = 1,
    Ads = 2,
    FirebaseAnalytics = 3,
    FacebookAnalytics = 4,
    RemoteConfig = 5,
    Messaging = 6,
    Crashlytics = 7,
    Rating = 8,
    Offline = 9,
    UI = 10,
};

}  // namespace ZeltoGameKit
