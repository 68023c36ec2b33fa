#include "platform/core/SmallArrayAllocator.h"

#include <array>
#include <cassert>

namespace Platform {

namespace {
constexpr std::size_t Step = 64;
constexpr std::size_t Classes = SmallArrayPoolBytes / Step;

struct Pools {
    std::array<std::unique_ptr<BlockPool>, Classes> bySize;
    Pools() {
        for (std::size_t i = 0; i < Classes; ++i)
            bySize[i] = std::make_unique<BlockPool>((i + 1) * Step, BlockPool::MaxAlignment);
    }
};
}  // namespace

BlockPool& SmallArrayPool(std::size_t bytes) {
    assert(bytes > 0 && bytes <= SmallArrayPoolBytes);
    // Never destroyed: a container destroyed by a later static still gives its array back.
    union Forever {
        Pools pools;
        Forever() : pools() {}
        ~Forever() {}
    };
    static Forever forever;
    return *forever.pools.bySize[(bytes - 1) / Step];
}

}  // namespace Platform
