/*
 * Maps names to factories and C++ types to names in one registry: Add fills both tables, Create
 * and Has look up by name, and NameOf goes from a live object back to its name.
 */
#include "platform/core/ComponentTypes.h"

#include <cxxabi.h>

#include <map>
#include <unordered_map>

#include "platform/core/Component.h"

namespace Platform {
namespace {
struct Registry {
    std::map<std::string, ComponentTypes::Factory, std::less<>> factories;
    std::unordered_map<std::type_index, std::string> names;
};
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

void ComponentTypes::Add(std::string name, std::type_index type, Factory factory) {
    auto& registry = TheRegistry();
    // Copied first, since the next line moves `name` away.
    registry.names[type] = name;
    registry.factories[std::move(name)] = std::move(factory);
}

std::shared_ptr<Component> ComponentTypes::Create(std::string_view name) {
    auto& factories = TheRegistry().factories;
    auto found = factories.find(name);
    return found == factories.end() ? nullptr : found->second();
}

bool ComponentTypes::Has(std::string_view name) {
    auto& factories = TheRegistry().factories;
    return factories.find(name) != factories.end();
}

const std::string& ComponentTypes::NameOf(const Component& component) {
    auto& names = TheRegistry().names;
    // Component is polymorphic, so this is the object's most derived type, not Component.
    std::type_index type = typeid(component);
    auto found = names.find(type);
    if (found != names.end()) return found->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Stored so that the returned reference outlives the call; elements keep their address when
    // the table grows.
    return names.emplace(type, name).first->second;
}

}  // namespace Platform
