#pragma once

#include <functional>

#include "platform/input/InputEvent.h"

namespace Platform {

// The one door every input of the game comes through (Pointer, ScreenInfo and the app's button
// operations call Admit), so that a run can be recorded and played back: a listener hears each admitted
// input as it arrives, and while a replay plays the live inputs (window, players, scripts) are kept out
// and only what the replay feeds gets in.
class InputLog {
public:
    using Listener = std::function<void(const InputEvent&)>;

    // Whether `event` may reach the game now; the listener hears it when it may.
    static bool Admit(const InputEvent& event);
    // Hears every admitted input from now on (an empty one: nobody).
    static void SetListener(Listener listener);
    // Keeps the live inputs out (or lets them in again).
    static void SetReplaying(bool replaying);
    static bool Replaying();
    // Feeds a replayed pointer or screen input to the game, past the closed door (an operation is the
    // app's to run: ignored here).
    static void Replay(const InputEvent& event);
};

}  // namespace Platform
