/*
 * Forwards each call through a weak pointer, locked for the length of the call, so the tween
 * cannot be freed midway.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/Tween.h"

namespace Platform {

void TweenHandle::Kill() {
    if (auto tween = _tween.lock()) tween->Kill();
}

bool TweenHandle::IsAlive() const {
    auto tween = _tween.lock();
    return tween && tween->IsAlive();
}

// A second call replaces the earlier callback.
TweenHandle& TweenHandle::OnComplete(std::function<void()> onComplete) {
    if (auto tween = _tween.lock()) tween->SetOnComplete(std::move(onComplete));
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (auto tween = _tween.lock()) tween->SetUnscaled(unscaled);
    return *this;
}

}  // namespace Platform
