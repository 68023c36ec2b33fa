#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/PoolAllocator.h"

namespace Platform {

class Component;

// Component types by the name scene data uses for them. Each library registers its own types once at
// start-up (its Module::RegisterTypes()); registering a name again replaces it.
class ComponentTypes {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;

    template <class T>
    static void Register(std::string name) {
        Add(std::move(name), typeid(T), [] { return T::template Make<T>(); });
    }
    // A new, unattached component of the named type, or nullptr when the name is unknown.
    static std::shared_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    // The registered name of a component's type (its C++ name when it was never registered).
    static const std::string& NameOf(const Component& component);

private:
    static void Add(std::string name, std::type_index type, Factory factory);
};

}  // namespace Platform
