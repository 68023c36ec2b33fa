#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace ZeltoGameKit::Core {

template <class T>
class Subject;

// One subscription to a subject. The subscriber keeps it to end the subscription with Dispose(). It only
// refers to its subject weakly, so disposing it after the subject is gone is harmless.
template <class T>
class Observer {
public:
    Observer(std::function<void(const T&)> notifyAction, std::function<void()> onComplete,
             std::weak_ptr<Subject<T>> parent)
        : _notifyAction(std::move(notifyAction)),
          _onCompleteAction(std::move(onComplete)),
          _parent(std::move(parent)) {}
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

    void Notify(const T& value) const { _notifyAction(value); }
    // Ends the subscription; a second call, or a call after the subject is gone, does nothing.
    void Dispose() {
        if (auto parent = _parent.lock()) parent->Dispose(*this);
    }

private:
    friend class Subject<T>;
    void OnComplete() const { _onCompleteAction(); }
    // Still in its subject's list (the subject forgets the parent when it drops the observer).
    bool IsSubscribed() const { return !_parent.expired(); }

    std::function<void(const T&)> _notifyAction;
    std::function<void()> _onCompleteAction;
    std::weak_ptr<Subject<T>> _parent;
};

}  // namespace ZeltoGameKit::Core

// Dispose() calls into the subject, which must be complete wherever an observer is disposed.
#include "kit/core/Subject.h"
