#pragma once

#include <memory>
#include <type_traits>

namespace Platform {

// A weak reference to a scene object, a component or a transform. It reads as empty once its target
// has been destroyed, so "set and still exists" is `if (ref)`. It never keeps its target alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::weak_ptr<T> target) : _target(std::move(target)), _raw(_target.lock().get()) {}
    // From an owner in hand: no lock needed to learn the target.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    explicit Ref(const std::shared_ptr<U>& target) : _target(target), _raw(target.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _target(other.Weak()), _raw(other.Get()) {}

    // The target, or nullptr once it is destroyed. Valid for the current call only.
    T* Get() const { return _target.expired() ? nullptr : _raw; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return !_target.expired(); }

    // True when both refer to the same target, or both are empty (a destroyed target reads as empty).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(std::nullptr_t) const { return !*this; }

    const std::weak_ptr<T>& Weak() const { return _target; }
    void Reset() { *this = Ref(); }

    // A reference to the same target seen as a derived type, empty when it is not one.
    template <class U>
    Ref<U> As() const {
        if (auto locked = std::dynamic_pointer_cast<U>(_target.lock())) return Ref<U>(locked);
        return {};
    }

private:
    std::weak_ptr<T> _target;
    T* _raw = nullptr;
};

}  // namespace Platform
