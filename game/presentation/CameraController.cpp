/*
 * Turns two match events into camera feedback: a victory clones an effect, and a defeated enemy
 * starts a tween that offsets the camera from a stored resting position. Both listeners hold a
 * reference to this component and check it before use, because the events can outlive it.
 */
#include "game/presentation/CameraController.h"

#include <cmath>

#include "game/match/GameManager.h"
#include "game/match/GameSettings.h"
#include "game/match/Services.h"
#include "game/presentation/FeedbackRanges.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"

void CameraController::Reflect(Platform::Fields& fields) {
    fields.Add("_victoryEffectSpawnPoint", _victoryEffectSpawnPoint);
    fields.Add("_shakeAmplitude", _shakeAmplitude);
    fields.Add("_shakeSeconds", _shakeSeconds, FeedbackRanges::AnimationSeconds);
    fields.Add("_shakeFrequencies", _shakeFrequencies);
    fields.Add("_shakeVerticalShare", _shakeVerticalShare);
}

void CameraController::OnStart() {
    auto manager = Services::Find(&Services::GameManager);
    if (!manager) return;
    manager->OnVictory.AddListener([self = Self<CameraController>()] {
        if (self) self->ShowVictoryEffect();
    });
    // Without a duration no shake is ever subscribed; the victory listener above stays in place.
    if (_shakeSeconds <= 0) return;
    manager->OnEnemyDefeated.AddListener([self = Self<CameraController>()] {
        if (self) self->Shake();
    });
}

void CameraController::Shake() {
    // Read only while no shake is marked as running, since a position taken mid-shake would
    // include the wobble.
    if (!_shaking) _restingPosition = Transform().LocalPosition();
    _shaking = true;
    auto self = Self<CameraController>();
    Platform::Tweens::Of(Platform::World::Current())
        .Value(
            Object(), 0, 1, _shakeSeconds,
            [self](float done) {
                if (!self) return;
                float fade = 1 - done;
                float wobble = self->_shakeAmplitude * fade;
                glm::vec2 turns = self->_shakeFrequencies * done;
                // The fade reaches 0 at the end, so the last step lands exactly on the resting
                // position. Halfway, with frequencies 40 and 33, the angles are 20 and 16.5
                // radians and the wobble is half the amplitude.
                glm::vec3 offset(std::sin(turns.x) * wobble,
                                 std::cos(turns.y) * wobble * self->_shakeVerticalShare, 0);
                self->Transform().SetLocalPosition(self->_restingPosition + offset);
                if (done >= 1) self->_shaking = false;
            },
            tweeny::easing::linear);
}

void CameraController::ShowVictoryEffect() {
    auto services = Services::Instance();
    // Settings are read directly rather than through SettingsOrDefaults, so a missing asset skips
    // the effect without an error line.
    if (!_victoryEffectSpawnPoint || !services || !services->GameSettings()) return;
    const auto& effect = services->GameSettings()->VictoryEffectTemplate;
    if (!effect) return;
    Platform::Scenes::Clone(effect, _victoryEffectSpawnPoint->Position(),
                            _victoryEffectSpawnPoint->Rotation());
}
