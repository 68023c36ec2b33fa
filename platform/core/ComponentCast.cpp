/*
 * Hashes a type's address to the pointer offset of its cast. Find reports a miss as Unknown, upon
 * which the caller casts and calls Add, which itself does not look for duplicates.
 */
#include "platform/core/ComponentCast.h"

namespace Platform {

std::size_t ComponentCast::Home(const std::type_info* type) const {
    auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(key >> 32) & (_entries.size() - 1);
}

std::ptrdiff_t ComponentCast::Find(const std::type_info* type) const {
    if (_entries.empty()) return Unknown;
    for (std::size_t i = Home(type);; i = (i + 1) & (_entries.size() - 1)) {
        const Entry& entry = _entries[i];
        // An empty slot ends the probe, and its default offset is Unknown.
        if (entry.type == type || !entry.type) return entry.offset;
    }
}

void ComponentCast::Add(const std::type_info* type, std::ptrdiff_t offset) {
    // The table stays at most half full, so a probe always meets an empty slot: with 16 slots, the
    // ninth type doubles it.
    if (2 * (_used + 1) > _entries.size()) {
        std::vector<Entry> old(_entries.empty() ? 16 : _entries.size() * 2);
        old.swap(_entries);
        _used = 0;
        for (const Entry& entry : old) {
            if (entry.type) Add(entry.type, entry.offset);
        }
    }
    std::size_t i = Home(type);
    while (_entries[i].type) i = (i + 1) & (_entries.size() - 1);
    _entries[i] = {type, offset};
    ++_used;
}

}  // namespace Platform
