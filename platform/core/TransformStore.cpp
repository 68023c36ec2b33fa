/*
 * Hands out the next slot of the newest chunk, or one given back earlier if there is any, and
 * lists a slot as free only after raising its generation, so that an old handle can tell it has
 * lost its place.
 */
#include "platform/core/TransformStore.h"

#include <memory>
#include <vector>

namespace Platform {

namespace {

struct Slots {
    std::vector<std::unique_ptr<TransformStore::Chunk>> chunks;
    std::vector<TransformStore::Slot> free;
    // Starts as if a chunk were full, so the first Take makes the first chunk.
    std::uint32_t usedInLast = TransformStore::ChunkSlots;
};

// Never destroyed: a transform that a static object ends after the others still gives its slot back.
Slots& Store() {
    // A union does not run its member's destructor, so the slots outlive static destruction.
    union Forever {
        Slots slots;
        Forever() : slots() {}
        ~Forever() {}
    };
    static Forever forever;
    return forever.slots;
}

}  // namespace

TransformStore::Slot TransformStore::Take(Transform& owner) {
    Slots& store = Store();
    Slot slot;
    if (!store.free.empty()) {
        slot = store.free.back();
        store.free.pop_back();
    } else {
        if (store.usedInLast == ChunkSlots) {
            store.chunks.push_back(std::make_unique<Chunk>());
            store.usedInLast = 0;
        }
        slot = {store.chunks.back().get(), store.usedInLast++};
    }
    slot.Rotation() = glm::quat(1, 0, 0, 0);
    slot.Position() = glm::vec3(0);
    slot.Scale() = glm::vec3(1);
    // 0 comes before any change, since the first one is dated 1.
    slot.chunk->changedAt[slot.index] = 0;
    slot.chunk->owner[slot.index] = &owner;
    return slot;
}

void TransformStore::Give(Slot slot) {
    ++slot.chunk->generation[slot.index];
    slot.chunk->owner[slot.index] = nullptr;
    Store().free.push_back(slot);
}

}  // namespace Platform
