/*
 * Value and Path each build a tween and pass it to Start, which lists it; Step advances the list
 * in order, then drops the dead. The list shares ownership of its tweens while handles hold weak
 * pointers, so dropping a tween here lets it be freed.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/World.h"
#include "platform/tween/PathTween.h"
#include "platform/tween/ValueTween.h"

namespace Platform {

Tweens& Tweens::Of(World& world) {
    return world.Service<Tweens>();
}

void Tweens::Step() {
    // By index and by copy: a callback may start tweens (they step in this pass too) or kill them.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        // A push_back from a callback may reallocate the vector, which would leave a reference
        // into it dangling.
        auto tween = _tweens[i];
        tween->Step();
    }
    // Erasing waits until the loop is over, so no index shifts under it.
    std::erase_if(_tweens, [](const std::shared_ptr<Tween>& tween) { return !tween->IsAlive(); });
}

TweenHandle Tweens::Value(SceneObject& owner, float from, float to, float duration,
                          std::function<void(float)> onUpdate, Ease ease) {
    Tween::Timing timing{duration, 1, LoopType::Restart, ease};
    return Start(std::make_shared<ValueTween>(owner, from, to, timing, std::move(onUpdate)));
}

TweenHandle Tweens::Path(Transform& target, std::vector<glm::vec3> waypoints, float duration, int loops,
                         LoopType type, Ease ease) {
    // CatmullRomPath reads the first point at once, so an empty list must stop here.
    if (waypoints.empty()) return {};
    Tween::Timing timing{duration, loops, type, ease};
    return Start(std::make_shared<PathTween>(target, CatmullRomPath(std::move(waypoints)), timing));
}

TweenHandle Tweens::Start(std::shared_ptr<Tween> tween) {
    _tweens.push_back(tween);
    return TweenHandle(tween);
}

}  // namespace Platform
