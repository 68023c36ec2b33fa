#pragma once

#include "platform/core/AnimationEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

// Passes the clip events of the animation controller on its object to code listeners.
class AnimatorEventReceiver : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;

    // Called by clip events that name this operation.
    void AnimationEventReceived(const Platform::AnimationEvent& animationEvent);

    Platform::Event<const Platform::AnimationEvent&> OnAnimationEventReceived;
};
