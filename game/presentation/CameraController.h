#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Shows the victory effect when the level is completed: a clone of the settings' victory template at the
// spawn point, as a root object of the scene.
class CameraController : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;

    // Called once when the level is completed, before the state changes. Does nothing without a spawn
    // point or a victory template.
    void ShowVictoryEffect();

private:
    Platform::Ref<Platform::Transform> _victoryEffectSpawnPoint;
};
