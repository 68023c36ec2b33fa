#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/BlockPool.h"

namespace Platform {

// An allocator that takes single objects of T from a pool of T's own (arrays and over-aligned types
// from the heap). With std::allocate_shared the pooled type is the object together with its reference
// counts, so weak references work as with std::make_shared.
template <class T>
class PoolAllocator {
public:
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}

    T* allocate(std::size_t count) {
        if (count != 1 || !Pooled) return std::allocator<T>().allocate(count);
        return static_cast<T*>(Pool().Allocate());
    }
    void deallocate(T* object, std::size_t count) {
        if (count != 1 || !Pooled) return std::allocator<T>().deallocate(object, count);
        Pool().Free(object);
    }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }

private:
    static constexpr bool Pooled = alignof(T) <= BlockPool::MaxAlignment;

    // Never destroyed: a weak reference held by a static that is destroyed later still frees its block.
    static BlockPool& Pool() {
        union Forever {
            BlockPool pool;
            Forever() : pool(sizeof(T), alignof(T)) {}
            ~Forever() {}
        };
        static Forever forever;
        return forever.pool;
    }
};

// A shared T from T's pool.
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace Platform
