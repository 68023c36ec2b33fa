#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform {

class Transform;

// The local placements of every transform (rotation, position, scale, and the date of their last change),
// packed kind by kind in chunks of slots, apart from the transforms themselves: a system that poses many
// transforms writes a few dense arrays, in the order the transforms were made, instead of one object per
// transform scattered among the others. A slot freed by its transform's end is reused, last freed first,
// under a new generation, so that a handle to its old transform reads as gone. Chunks stay for the life of
// the process, so a slot's memory never goes away under a handle. Transforms are made and end on the main
// thread (they belong to scene objects), so the store takes no lock.
class TransformStore {
public:
    static constexpr std::uint32_t ChunkSlots = 4096;
    struct Chunk {
        std::uint64_t changedAt[ChunkSlots];
        glm::quat rotation[ChunkSlots];
        glm::vec3 position[ChunkSlots];
        glm::vec3 scale[ChunkSlots];
        std::uint32_t generation[ChunkSlots];
        Transform* owner[ChunkSlots];
    };
    // One transform's place in the store.
    struct Slot {
        Chunk* chunk = nullptr;
        std::uint32_t index = 0;

        glm::quat& Rotation() const { return chunk->rotation[index]; }
        glm::vec3& Position() const { return chunk->position[index]; }
        glm::vec3& Scale() const { return chunk->scale[index]; }
        std::uint64_t ChangedAt() const { return chunk->changedAt[index]; }
        std::uint32_t Generation() const { return chunk->generation[index]; }
        Transform* Owner() const { return chunk->owner[index]; }
        // Dates the placement as changed now.
        void Changed() const { chunk->changedAt[index] = ++_changeCount; }
    };

    // A slot for `owner`, at the identity placement.
    static Slot Take(Transform& owner);
    // `slot` came from Take and its transform ends.
    static void Give(Slot slot);

    // Changes counted over every transform; a change's date is the count after it.
    static std::uint64_t ChangeCount() { return _changeCount; }

private:
    static inline std::uint64_t _changeCount = 0;
};

}  // namespace Platform
