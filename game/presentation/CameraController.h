#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Shows the victory effect when the level is completed (the match's OnVictory): a clone of the settings'
// victory template at the spawn point, as a root object of the scene. Shakes the camera briefly on every
// gate kill.
class CameraController : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;
    void OnStart() override;

    // A short shake about the camera's resting place: a fixed, fading wobble, so runs stay reproducible.
    void Shake();

    // Called once when the level is completed, before the state changes. Does nothing without a spawn
    // point or a victory template.
    void ShowVictoryEffect();

private:
    Platform::Ref<Platform::Transform> _victoryEffectSpawnPoint;
    float _shakeAmplitude = 0;
    float _shakeSeconds = 0;
    // The wobble's sideways and upward frequencies (radians over the whole shake), and the upward share of
    // its amplitude.
    glm::vec2 _shakeFrequencies{40, 33};
    float _shakeVerticalShare = 0.6f;
    glm::vec3 _restingPosition{0};
    bool _shaking = false;
};
