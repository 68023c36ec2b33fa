#pragma once

#include <fmt/format.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentTypes.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/data/DataLimits.h"
#include "platform/data/FieldContext.h"
#include "platform/data/JsonText.h"

namespace Platform {

class Fields;

// Reads every member of a JSON object into a reflected target (a component or an asset). Unknown
// members fail; `skip` names members that belong to the container (a component's "type").
bool ReadReflected(const nlohmann::json& object, Fields& fields, FieldContext& context,
                   std::string_view skip = {});

// How one field type is read from scene or asset data. Specialised below for every supported type.
template <class T, class = void>
struct FieldCodec;

namespace Detail {
inline std::string TypeNameOf(const nlohmann::json& value) {
    return value.type_name();
}
bool ReadFloats(const nlohmann::json& value, float* out, int count, FieldContext& context);
bool ReadRefTarget(const nlohmann::json& value, FieldContext& context, std::shared_ptr<SceneObject>& object,
                   std::string& component);
void BindEvent(const nlohmann::json& value, Event<>& event, FieldContext& context, bool& ok);
}  // namespace Detail

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& value, bool& field, FieldContext& context) {
        if (!value.is_boolean())
            return context.Fail("expected true or false, found " + Detail::TypeNameOf(value)), false;
        field = value.get<bool>();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const nlohmann::json& value, T& field, FieldContext& context) {
        if (!value.is_number_integer())
            return context.Fail("expected a whole number, found " + Detail::TypeNameOf(value)), false;
        // Positive numbers come as unsigned: compare each kind in its own type.
        bool fits = value.is_number_unsigned() ? std::in_range<T>(value.get<unsigned long long>())
                                               : std::in_range<T>(value.get<long long>());
        if (!fits) return context.Fail(fmt::format("{} is out of range", value.dump())), false;
        field = value.get<T>();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const nlohmann::json& value, T& field, FieldContext& context) {
        if (!value.is_number())
            return context.Fail("expected a number, found " + Detail::TypeNameOf(value)), false;
        // Narrowing a double beyond the type's range is undefined, so such a number is refused.
        double number = value.get<double>();
        if (!(std::abs(number) <= std::numeric_limits<T>::max()))
            return context.Fail(fmt::format("{} is out of range", value.dump())), false;
        if (std::abs(number) > DataLimits::MaxMagnitude) {
            return context.Fail(fmt::format("{} is beyond ±{:g}, the largest size a number may have",
                                            value.dump(), DataLimits::MaxMagnitude)),
                   false;
        }
        field = static_cast<T>(number);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& value, std::string& field, FieldContext& context) {
        if (!value.is_string())
            return context.Fail("expected a text, found " + Detail::TypeNameOf(value)), false;
        const auto& text = value.get_ref<const std::string&>();
        if (text.size() > DataLimits::MaxTextBytes) {
            return context.Fail(fmt::format("a text of {} bytes is longer than the limit of {}", text.size(),
                                            DataLimits::MaxTextBytes)),
                   false;
        }
        field = text;
        return true;
    }
};

// Vectors and colours are arrays of 2, 3 or 4 numbers.
template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static bool Read(const nlohmann::json& value, glm::vec<N, float, glm::defaultp>& field,
                     FieldContext& context) {
        return Detail::ReadFloats(value, &field[0], N, context);
    }
};

// Rotations are written as Euler angles in degrees, [x, y, z].
template <>
struct FieldCodec<glm::quat> {
    static bool Read(const nlohmann::json& value, glm::quat& field, FieldContext& context) {
        glm::vec3 degrees;
        if (!Detail::ReadFloats(value, &degrees[0], 3, context)) return false;
        field = glm::quat(glm::radians(degrees));
        return true;
    }
};

// Enumerations are written by name.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E> && NamedEnum<E>>> {
    static bool Read(const nlohmann::json& value, E& field, FieldContext& context) {
        if (!value.is_string())
            return context.Fail("expected a name, found " + Detail::TypeNameOf(value)), false;
        auto parsed = EnumFromName<E>(value.get<std::string>());
        if (!parsed)
            return context.Fail(fmt::format("'{}' is not a known name", value.get<std::string>())), false;
        field = *parsed;
        return true;
    }
};

// {"ref": "objectId"} or {"ref": "objectId", "component": "Canvas"}; null for none.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const nlohmann::json& value, Ref<T>& field, FieldContext& context) {
        if (value.is_null()) return field.Reset(), true;
        std::shared_ptr<SceneObject> object;
        std::string component;
        if (!Detail::ReadRefTarget(value, context, object, component)) return false;
        if constexpr (std::is_same_v<T, SceneObject>) {
            field = object->Self();
        } else if constexpr (std::is_same_v<T, Transform>) {
            field = object->TransformRef();
        } else {
            for (auto& candidate : object->Components()) {
                if (!component.empty() && ComponentTypes::NameOf(*candidate) != component) continue;
                if (auto typed = std::dynamic_pointer_cast<T>(candidate)) {
                    field = Ref<T>(typed);
                    return true;
                }
            }
            return context.Fail(fmt::format("object '{}' has no {} component",
                                            value["ref"].get<std::string>(),
                                            component.empty() ? "matching" : component)),
                   false;
        }
        return true;
    }
};

// {"template": "templates/ally.json"}; null for none.
template <>
struct FieldCodec<TemplateRef> {
    static bool Read(const nlohmann::json& value, TemplateRef& field, FieldContext& context) {
        if (value.is_null()) return field.reset(), true;
        if (!value.is_object() || !value.contains("template") || !value["template"].is_string()) {
            return context.Fail("expected {\"template\": \"path\"}"), false;
        }
        field = context.LoadTemplate(value["template"].get<std::string>());
        return static_cast<bool>(field);
    }
};

namespace Detail {
// A new asset of type T read from its parsed file: absent keys keep T's defaults.
template <class T>
std::shared_ptr<void> MakeAsset(const nlohmann::json& data, FieldContext& context) {
    auto asset = std::make_shared<std::remove_const_t<T>>();
    Fields fields;
    asset->Reflect(fields);
    if (!ReadReflected(data, fields, context)) return nullptr;
    // An asset whose values must agree with one another beyond their types checks itself after reading.
    if constexpr (requires {
                      { asset->Check(context) } -> std::same_as<bool>;
                  }) {
        if (!asset->Check(context)) return nullptr;
    }
    return asset;
}
}  // namespace Detail

// {"asset": "levels/level_01.json"}: a shared asset of a reflected type; null for none.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<!std::is_same_v<std::remove_const_t<T>, Template>>> {
    static bool Read(const nlohmann::json& value, std::shared_ptr<T>& field, FieldContext& context) {
        if (value.is_null()) return field.reset(), true;
        if (!value.is_object() || !value.contains("asset") || !value["asset"].is_string()) {
            return context.Fail("expected {\"asset\": \"path\"}"), false;
        }
        field = std::static_pointer_cast<T>(
            context.LoadAsset(value["asset"].get<std::string>(), typeid(T), Detail::MakeAsset<T>));
        return static_cast<bool>(field);
    }
};

// [{"target": "objectId", "component": "GameManager", "call": "NextLevel"}, ...]
template <>
struct FieldCodec<Event<>> {
    static bool Read(const nlohmann::json& value, Event<>& field, FieldContext& context) {
        bool ok = true;
        Detail::BindEvent(value, field, context, ok);
        return ok;
    }
};

// A plain reflected struct written inline as an object (a controller's state, a clip's curve, ...).
template <class T>
concept InlineReflected =
    std::is_class_v<T> && !std::is_base_of_v<Component, T> && requires(T value, Fields& fields) {
    value.Reflect(fields);
};

template <InlineReflected T>
struct FieldCodec<T> {
    static bool Read(const nlohmann::json& value, T& field, FieldContext& context) {
        T read{};
        Fields fields;
        read.Reflect(fields);
        if (!ReadReflected(value, fields, context)) return false;
        field = std::move(read);
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& value, std::vector<T>& field, FieldContext& context) {
        if (!value.is_array())
            return context.Fail("expected a list, found " + Detail::TypeNameOf(value)), false;
        if (value.size() > DataLimits::MaxListItems) {
            return context.Fail(fmt::format("a list of {} items is longer than the limit of {}", value.size(),
                                            DataLimits::MaxListItems)),
                   false;
        }
        std::vector<T> items(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            FieldContext::FieldScope scope(context, i);
            if (!FieldCodec<T>::Read(value[i], items[i], context)) return false;
        }
        field = std::move(items);
        return true;
    }
};

// Any value, kept as written: for containers whose members are read in a second step. The copy recurses
// once per level, so a value nested too deep for it is refused whoever parsed it.
template <>
struct FieldCodec<nlohmann::json> {
    static bool Read(const nlohmann::json& value, nlohmann::json& field, FieldContext& context) {
        if (!JsonText::WithinDepth(value))
            return context.Fail(fmt::format("nested deeper than {} levels", JsonText::MaxDepth)), false;
        field = value;
        return true;
    }
};

}  // namespace Platform
