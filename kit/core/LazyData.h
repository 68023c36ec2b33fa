#pragma once

#include <exception>
#include <utility>

#include "kit/core/NullableReference.h"
#include "platform/async/Task.h"

namespace ZeltoGameKit::Core {

// An immutable snapshot of a value loaded asynchronously: loading, failed, holding data, or empty. A change
// of state is a new snapshot, made with one of the four factories.
template <class T>
class LazyData {
public:
    static LazyData Loading() { return LazyData(true, nullptr, T{}); }
    static LazyData Error(std::exception_ptr exception) { return LazyData(false, std::move(exception), T{}); }
    static LazyData Data(T data) { return LazyData(false, nullptr, std::move(data)); }
    static LazyData Empty() { return LazyData(false, nullptr, T{}); }

    bool IsLoading() const { return _isLoading; }
    // The failure of an error value; empty otherwise.
    const std::exception_ptr& Exception() const { return _exception; }
    // The data; the default value of T when there is none.
    const T& Value() const { return _value; }
    // Neither loading nor failed, and the value is a missing reference. A plain value is never empty, and
    // Data of a missing reference is empty.
    bool isEmpty() const { return !_isLoading && !_exception && IsMissing(_value); }

    // Completes at once with Value(): the data, or the default value for an error or an empty value. A
    // snapshot never leaves the state it was made in, so a loading one would wait forever: it completes at
    // once with the default value too.
    Platform::Task<T> AwaitDataOrNull() const { return Platform::CompletedTask(_value); }

private:
    LazyData(bool isLoading, std::exception_ptr exception, T value)
        : _isLoading(isLoading), _exception(std::move(exception)), _value(std::move(value)) {}

    bool _isLoading;
    std::exception_ptr _exception;
    T _value;
};

}  // namespace ZeltoGameKit::Core
