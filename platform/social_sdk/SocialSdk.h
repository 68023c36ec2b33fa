#pragma once

#include <functional>

namespace Platform {

// The social SDK as the kit sees it. Initialising completes on the next frame; the hide callback tells
// whether the game is shown (false while the SDK's own screens cover it, true when they are gone).
class SocialSdk {
public:
    using InitCallback = std::function<void()>;
    using HideCallback = std::function<void(bool isGameShown)>;

    static bool IsInitialized();
    static void Init(InitCallback onInitComplete, HideCallback onHide);
    // Reports the application's activation (recorded: ActivationCount).
    static void ActivateApp();
    static int ActivationCount();

    // Called when the SDK's own screens cover (false) or uncover (true) the game. A hidden window or page
    // does not call it: the frame loop stands the game still by itself.
    static void NotifyGameShown(bool isGameShown);
    // Makes the next Init fail (tests), or forgets everything (a new run in tests).
    static void SetInitFails(bool fails);
    static void Reset();
};

}  // namespace Platform
