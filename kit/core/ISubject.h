#pragma once

#include <functional>
#include <memory>

namespace ZeltoGameKit::Core {

template <class T>
class Observer;

// The read-only face of a subject: owners keep the Subject private and hand this out, so that others can
// only subscribe.
template <class T>
class ISubject {
public:
    virtual ~ISubject() = default;

    // Adds an observer and, before returning, hands it every retained value, oldest first. Keep the
    // returned observer and Dispose() it when the subscription should end (at the latest on destruction).
    virtual std::shared_ptr<Observer<T>> Subscribe(std::function<void(const T&)> update) = 0;
    // The same; `onComplete` runs once if the subject completes while the observer is subscribed.
    virtual std::shared_ptr<Observer<T>> Subscribe(std::function<void(const T&)> update,
                                                   std::function<void()> onComplete) = 0;
};

}  // namespace ZeltoGameKit::Core

// Callers of Subscribe use the returned observer; it can only be complete once ISubject is.
#include "kit/core/Observer.h"
