#include "platform/core/BlockPool.h"

#include <algorithm>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define GATEHOLD_POISON_FREE_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GATEHOLD_POISON_FREE_BLOCKS 1
#endif
#endif

#ifdef GATEHOLD_POISON_FREE_BLOCKS
#include <sanitizer/asan_interface.h>
#endif

namespace Platform {
namespace {
// About 64 KiB a chunk: few chunks, yet little held by a kind that has only a few objects.
constexpr std::size_t ChunkBytes = 64 * 1024;
constexpr std::size_t MinBlocksPerChunk = 16;
// Blocks of a cache line or more start on a line, so that what an object keeps first shares its line.
constexpr std::size_t Line = 64;

std::size_t BlockSize(std::size_t size, std::size_t alignment) {
    size = (std::max(size, std::size_t{1}) + alignment - 1) / alignment * alignment;
    return size < Line ? size : (size + Line - 1) / Line * Line;
}

std::byte* LineAligned(std::byte* chunk) {
    auto address = reinterpret_cast<std::uintptr_t>(chunk);
    return chunk + ((Line - address % Line) % Line);
}

// Under the address sanitizer a free block is poisoned, so that a use after free is still caught.
void Poison(void* block, std::size_t size, bool poisoned) {
#ifdef GATEHOLD_POISON_FREE_BLOCKS
    if (poisoned) {
        ASAN_POISON_MEMORY_REGION(block, size);
    } else {
        ASAN_UNPOISON_MEMORY_REGION(block, size);
    }
#else
    (void)block, (void)size, (void)poisoned;
#endif
}
}  // namespace

BlockPool::BlockPool(std::size_t blockSize, std::size_t alignment)
    : _blockSize(BlockSize(blockSize, alignment)),
      _blocksPerChunk(std::max(MinBlocksPerChunk, ChunkBytes / _blockSize)),
      _usedInLastChunk(_blocksPerChunk) {}

std::byte* BlockPool::FirstBlock(std::byte* chunk) const { return _blockSize < Line ? chunk : LineAligned(chunk); }

void* BlockPool::Allocate() {
    std::lock_guard lock(_mutex);
    void* block;
    if (!_free.empty()) {
        block = _free.back();
        _free.pop_back();
    } else {
        if (_usedInLastChunk == _blocksPerChunk) {
            // A line more than the blocks need, so that the first can start on a line.
            _chunks.push_back(std::make_unique<std::byte[]>(_blocksPerChunk * _blockSize + Line));
            Poison(_chunks.back().get(), _blocksPerChunk * _blockSize + Line, true);
            _usedInLastChunk = 0;
        }
        block = FirstBlock(_chunks.back().get()) + _usedInLastChunk++ * _blockSize;
    }
    Poison(block, _blockSize, false);
    return block;
}

void BlockPool::Free(void* block) {
    std::lock_guard lock(_mutex);
    Poison(block, _blockSize, true);
    _free.push_back(block);
}

}  // namespace Platform
