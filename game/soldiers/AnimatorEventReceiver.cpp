/*
 * Registers AnimationEventReceived under its name, so that clip events can reach it, and hands
 * each event on unchanged to the listeners.
 */
#include "game/soldiers/AnimatorEventReceiver.h"

#include "platform/data/Fields.h"

void AnimatorEventReceiver::Reflect(Platform::Fields& fields) {
    fields.Operation("AnimationEventReceived", [this](const Platform::AnimationEvent& animationEvent) {
        AnimationEventReceived(animationEvent);
    });
}

void AnimatorEventReceiver::AnimationEventReceived(const Platform::AnimationEvent& animationEvent) {
    OnAnimationEventReceived.Invoke(animationEvent);
}
