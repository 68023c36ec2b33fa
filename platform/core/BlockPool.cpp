#include "platform/core/BlockPool.h"

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define GATEHOLD_LARGE_PAGES 1
#endif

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
// Past this many small chunks (2 MiB), a pool's chunks are one large page each: 2 MiB, aligned to it.
constexpr std::size_t SmallChunks = 32;
constexpr std::size_t LargePage = 2 * 1024 * 1024;

std::size_t BlockSize(std::size_t size, std::size_t alignment) {
    size = (std::max(size, std::size_t{1}) + alignment - 1) / alignment * alignment;
    return size < Line ? size : (size + Line - 1) / Line * Line;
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
      _blocksPerChunk(std::max(MinBlocksPerChunk, ChunkBytes / _blockSize)) {}

void BlockPool::ChunkDelete::operator()(std::byte* chunk) const {
    ::operator delete (chunk, std::align_val_t{alignment});
}

void BlockPool::AddChunk() {
    std::size_t blocks = _blocksPerChunk;
    std::size_t alignment = Line;
    if (_chunks.size() >= SmallChunks && _blockSize <= LargePage / MinBlocksPerChunk) {
        blocks = LargePage / _blockSize;
        alignment = LargePage;
    }
    std::size_t bytes = blocks * _blockSize;
    auto* chunk = static_cast<std::byte*>(::operator new (bytes, std::align_val_t{alignment}));
    _chunks.emplace_back(chunk, ChunkDelete{alignment});
#ifdef GATEHOLD_LARGE_PAGES
    // Only advice: without large pages the chunk is ordinary memory.
    if (alignment == LargePage) madvise(chunk, bytes, MADV_HUGEPAGE);
#endif
    Poison(chunk, bytes, true);
    _blocksInLastChunk = blocks;
    _usedInLastChunk = 0;
}

void* BlockPool::Allocate() {
    std::lock_guard lock(_mutex);
    void* block;
    if (!_free.empty()) {
        block = _free.back();
        _free.pop_back();
    } else {
        if (_usedInLastChunk == _blocksInLastChunk) AddChunk();
        block = _chunks.back().get() + _usedInLastChunk++ * _blockSize;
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
