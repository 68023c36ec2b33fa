/*
 * Mixes two values of one animated property, by the rule that suits the property.
 */
#include "platform/animation/AnimatedValue.h"

#include "platform/animation/RotationArc.h"

namespace Platform {

AnimatedValue AnimatedValue::Blend(AnimatedProperty property, const AnimatedValue& from,
                                   const AnimatedValue& to, float t) {
    // Members the property does not use keep what `from` holds.
    AnimatedValue blended = from;
    switch (property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale:
            // `t` is not clamped here: from 0 to 10, t = 1.5 gives 15.
            blended.vector = glm::mix(from.vector, to.vector, t);
            break;
        case AnimatedProperty::Rotation:
            blended.rotation = RotationArc(from.rotation, to.rotation).At(from.rotation, t);
            break;
        case AnimatedProperty::Active:
            blended.active = t < 0.5f ? from.active : to.active;
            break;
    }
    return blended;
}

}  // namespace Platform
