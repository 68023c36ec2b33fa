#pragma once

#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scenes.h"

namespace ZeltoGameKit::Core {

// What both singleton bases share: T is the derived component type itself. The first T created becomes
// the instance; a later one, while that instance lives, destroys its whole scene object. The instance is
// a Ref, so it reads as absent once its object has been destroyed and the next T is accepted.
template <class T, bool KeepAcrossLoads>
class SingletonBase : public Platform::Component {
public:
    // The accepted instance; empty before one is accepted and once it is destroyed. Searches nothing.
    // A reference to it, not a copy: frame code asks for it per object.
    static const Platform::Ref<T>& Instance() { return _instance; }

    // Completes with the instance, checking once per frame until one is accepted. Never times out.
    static Platform::Task<Platform::Ref<T>> AwaitInstance() {
        while (!_instance) co_await Platform::NextFrame{};
        co_return _instance;
    }

    // Final, so that no derived type can skip the acceptance test: derived set-up goes in
    // SingletonBehaviourAwake.
    void OnCreate() final {
        if (_instance) {
            Platform::Scenes::Destroy(Object());
            return;
        }
        _instance = Self<T>();
        if constexpr (KeepAcrossLoads) Object().KeepAcrossLoads();
        SingletonBehaviourAwake();
    }

protected:
    // Runs once, on creation, for the accepted instance only.
    virtual void SingletonBehaviourAwake() {}

private:
    static inline Platform::Ref<T> _instance;
};

}  // namespace ZeltoGameKit::Core
