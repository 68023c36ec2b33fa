#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "kit/core/ISubject.h"
#include "kit/core/Observer.h"
#include "kit/core/Option.h"

namespace ZeltoGameKit::Core {

// An observable value: it retains its last `replay` values and delivers every submitted value to its
// observers synchronously, in subscription order. Delivery is re-entrant: a value submitted from inside
// a notification reaches every observer before the outer delivery moves on to its next observer.
//
// Changes during a delivery are safe: an observer subscribed during a delivery gets that value from its
// replay only, not a second time; one disposed during a delivery receives nothing more, not even the
// value in flight. A subscriber's replay walks the values retained when it subscribed. A delivery does
// not copy the observer list (values are submitted every frame).
//
// Not copyable or movable: observers refer back to it.
template <class T>
class Subject final : public ISubject<T> {
public:
    // Throws std::invalid_argument for a negative replay; 0 retains nothing.
    explicit Subject(int replay) : _replay(CheckedReplay(replay)) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    // Some of the last retained value, or none.
    Option<T> Value() const {
        if (_values.empty()) return None::Value;
        return _values.back();
    }
    bool IsCompleted() const { return _isCompleted; }

    // Retains the value and delivers it to every observer; ignored once completed. A value equal to the
    // previous one is delivered like any other.
    void Submit(T value) {
        if (_isCompleted) return;
        if (_replay > 0) {
            if (_values.size() == static_cast<std::size_t>(_replay)) _values.pop_front();
            _values.push_back(value);
        }
        Deliver([&value](const Observer<T>& observer) { observer.Notify(value); });
    }

    // Final: every observer gets its completion once, then all are dropped. The retained values stay.
    void Complete() {
        if (_isCompleted) return;
        _isCompleted = true;
        Deliver([](const Observer<T>& observer) { observer.OnComplete(); });
        DisposeAll();
    }

    std::shared_ptr<Observer<T>> Subscribe(std::function<void(const T&)> update) override {
        return Subscribe(std::move(update), [] {});
    }

    // On a completed subject the observer still gets the replay, and nothing after it.
    std::shared_ptr<Observer<T>> Subscribe(std::function<void(const T&)> update,
                                           std::function<void()> onComplete) override {
        auto observer = std::make_shared<Observer<T>>(std::move(update), std::move(onComplete), _self);
        _observers.push_back(observer);
        auto retained = _values;
        for (auto& value : retained) {
            if (!observer->IsSubscribed()) break;
            observer->Notify(value);
        }
        return observer;
    }

    // Drops the observer; one that is not subscribed here is ignored.
    void Dispose(const Observer<T>& observer) {
        auto found = std::find_if(_observers.begin(), _observers.end(), [&observer](const auto& subscribed) {
            return subscribed.get() == &observer;
        });
        if (found == _observers.end()) return;
        (*found)->_parent.reset();
        if (_delivering > 0) {
            _hasDropped = true;
        } else {
            _observers.erase(found);
        }
    }

    void DisposeAll() {
        for (auto& observer : _observers) observer->_parent.reset();
        if (_delivering > 0) {
            _hasDropped = true;
        } else {
            _observers.clear();
        }
    }

private:
    static int CheckedReplay(int replay) {
        if (replay < 0) throw std::invalid_argument("replay must be a positive int");
        return replay;
    }

    // Walks the list itself, by index, without copying it. While any delivery runs, a disposed observer
    // stays in the list (unsubscribed, so it is skipped) and is swept out when the outermost delivery ends;
    // an observer subscribed meanwhile sits past `count` and had this value from its replay. An observer
    // may also end the subject itself (its owner destroyed): the walk then stops at once.
    template <class Call>
    void Deliver(Call call) {
        std::weak_ptr<Subject> alive = _self;
        ++_delivering;
        const std::size_t count = _observers.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Observer<T>& observer = *_observers[i];
            if (!observer.IsSubscribed()) continue;
            call(observer);
            if (alive.expired()) return;
        }
        if (--_delivering == 0 && _hasDropped) SweepDropped();
    }

    void SweepDropped() {
        std::erase_if(_observers, [](const auto& observer) { return !observer->IsSubscribed(); });
        _hasDropped = false;
    }

    std::vector<std::shared_ptr<Observer<T>>> _observers;
    // Nesting depth of the deliveries under way, and whether one of them left disposed observers behind.
    int _delivering = 0;
    bool _hasDropped = false;
    bool _isCompleted = false;
    int _replay;
    std::deque<T> _values;
    // A non-owning handle whose weak copies are the observers' parent: they expire with this subject.
    std::shared_ptr<Subject> _self{this, [](Subject*) {}};
};

}  // namespace ZeltoGameKit::Core
