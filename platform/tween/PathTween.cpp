/*
 * Places the target at each eased fraction, while it exists.
 */
#include "platform/tween/PathTween.h"

namespace Platform {

void PathTween::Apply(float fraction) {
    if (_target) _target->SetPosition(_path.At(fraction));
}

}  // namespace Platform
