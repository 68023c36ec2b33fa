#pragma once

#include "kit/core/SingletonBehaviour.h"

// Starts the social SDK once per run, reports the app's activation, and stops the game's clock while the
// SDK's screens cover the game.
class FacebookKit : public ZeltoGameKit::Core::SingletonBehaviour<FacebookKit> {
protected:
    void SingletonBehaviourAwake() override;

private:
    void InitCallback();
    // Time scale 1 when the game is shown again, 0 while it is covered.
    void OnHideGame(bool isGameShown);
};
