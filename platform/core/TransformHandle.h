#pragma once

#include <cstdint>

#include "platform/core/TransformStore.h"

namespace Platform {

// A weak handle to a transform by its slot in the store: it reads as empty once the transform has ended,
// by the slot's generation, without touching the transform or its reference counts. What a system keeps
// to write many transforms' placements every frame.
class TransformHandle {
public:
    TransformHandle() = default;
    explicit TransformHandle(const Transform& transform);

    explicit operator bool() const { return _slot.chunk && _slot.Generation() == _generation; }
    // The transform, or nullptr once it has ended. Valid for the current call only.
    Transform* Get() const { return *this ? _slot.Owner() : nullptr; }
    // The transform's placement in the store; only while the handle is not empty.
    const TransformStore::Slot& Slot() const { return _slot; }

private:
    TransformStore::Slot _slot;
    std::uint32_t _generation = 0;
};

}  // namespace Platform
