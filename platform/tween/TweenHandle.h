#pragma once

#include <functional>
#include <memory>

namespace Platform {

class Tween;

// A caller's hold on a running tween. It never keeps the tween alive: once the tween has finished, been
// killed or lost its owner, the handle reads as dead and its calls do nothing. An empty handle is dead.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : _tween(std::move(tween)) {}

    // Stops the tween where it is; its completion callback does not run.
    void Kill();
    bool IsAlive() const;
    // Runs once, after the last update of a tween that ran to its end (never for an endless one).
    TweenHandle& OnComplete(std::function<void()> onComplete);
    // Runs on unscaled time (it keeps going while the game is paused by the time scale).
    TweenHandle& SetUnscaled(bool unscaled);

private:
    std::weak_ptr<Tween> _tween;
};

}  // namespace Platform
