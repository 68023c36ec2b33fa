#pragma once

#include <functional>

namespace Platform {

// The social SDK as the kit sees it. Initialising completes on the next frame; the hide callback tells
// whether the game is shown (false when the application goes to the background, true when it is back).
class SocialSdk {
public:
    using InitCallback = std::function<void()>;
    using HideCallback = std::function<void(bool isGameShown)>;

    static bool IsInitialized();
    static void Init(InitCallback onInitComplete, HideCallback onHide);
    // Reports the application's activation (recorded: ActivationCount).
    static void ActivateApp();
    static int ActivationCount();

    // Called by the window when the application leaves (false) or regains (true) the foreground.
    static void NotifyGameShown(bool isGameShown);
    // Makes the next Init fail (tests), or forgets everything (a new run in tests).
    static void SetInitFails(bool fails);
    static void Reset();
};

}  // namespace Platform
