#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/BlockPool.h"

namespace Platform {

// The pool for arrays of up to `bytes` (at most SmallArrayPoolBytes), in steps of 64 bytes.
BlockPool& SmallArrayPool(std::size_t bytes);
constexpr std::size_t SmallArrayPoolBytes = 1024;

// An allocator for the short arrays that objects keep for their per-frame work (a container's storage):
// arrays of one size share a pool, so that those which objects of a kind make one after another lie one
// after another, and a system that visits the objects in that order walks memory in order. Larger or
// over-aligned arrays come from the heap.
template <class T>
class SmallArrayAllocator {
public:
    using value_type = T;

    SmallArrayAllocator() = default;
    template <class U>
    SmallArrayAllocator(const SmallArrayAllocator<U>&) {}

    T* allocate(std::size_t count) {
        if (!Pooled(count)) return std::allocator<T>().allocate(count);
        return static_cast<T*>(SmallArrayPool(count * sizeof(T)).Allocate());
    }
    void deallocate(T* array, std::size_t count) {
        if (!Pooled(count)) return std::allocator<T>().deallocate(array, count);
        SmallArrayPool(count * sizeof(T)).Free(array);
    }

    template <class U>
    bool operator==(const SmallArrayAllocator<U>&) const {
        return true;
    }

private:
    static bool Pooled(std::size_t count) {
        return alignof(T) <= BlockPool::MaxAlignment && count > 0 && count <= SmallArrayPoolBytes / sizeof(T);
    }
};

}  // namespace Platform
