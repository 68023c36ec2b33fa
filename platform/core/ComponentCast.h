#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Platform {

class Component;

// dynamic_cast<T*> of components, with each dynamic type's outcome kept once found: the way from a
// component to its T (or that it has none) is the same for every object of one dynamic type, so a
// look-up by type (Get<T>, FindInChildren<T>), which passes many components that are not a T, costs a
// probe of a small table instead of a walk of the type's bases. Used on the main thread only, as the
// scene is.
class ComponentCast {
public:
    // Base is Component, a parameter only so that Component need not be complete here.
    template <class T, class Base = Component>
    static T* To(Base* component) {
        if constexpr (std::is_same_v<T, Base>) {
            return component;
        } else {
            // Never destroyed: look-ups made while statics are destroyed still find their table.
            union Forever {
                ComponentCast casts;
                Forever() : casts() {}
                ~Forever() {}
            };
            static Forever forever;
            ComponentCast& casts = forever.casts;
            if (!component) return nullptr;
            const std::type_info* type = &typeid(*component);
            std::ptrdiff_t offset = casts.Find(type);
            if (offset == Unknown) {
                T* cast = dynamic_cast<T*>(component);
                offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : NotOne;
                casts.Add(type, offset);
            }
            return offset == NotOne ? nullptr
                                    : reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
        }
    }

private:
    static constexpr std::ptrdiff_t Unknown = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t NotOne = PTRDIFF_MIN + 1;
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = Unknown;
    };

    std::ptrdiff_t Find(const std::type_info* type) const;
    void Add(const std::type_info* type, std::ptrdiff_t offset);
    std::size_t Home(const std::type_info* type) const;

    std::vector<Entry> _entries;  // open addressing, linear probing, a power of two long (or empty)
    std::size_t _used = 0;
};

}  // namespace Platform
