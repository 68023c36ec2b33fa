/*
 * Matches data to code by name: the keys of a JSON object to the field readers that a target's
 * Reflect registered, and the calls named in an event binding to its operations. ReadReflected
 * drives the reading; each reader it finds goes to a codec, which may come back to ReadReflected
 * for a nested object or to the Detail helpers for vectors, refs and events. A failure is reported
 * once through the context, then travels up as false.
 */
#include "platform/data/Fields.h"

#include <fmt/format.h>

namespace Platform {

// The first field added under a name wins. The pointer goes into the list, so adding another field
// may invalidate it.
const Fields::Field* Fields::FindField(std::string_view name) const {
    for (auto& field : _fields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

const Fields::Op* Fields::FindOperation(std::string_view name) const {
    for (auto& operation : _operations) {
        if (operation.name == name) return &operation;
    }
    return nullptr;
}

bool Fields::Call(std::string_view name, const AnimationEvent& event) const {
    const Op* operation = FindOperation(name);
    if (!operation) return false;
    operation->Run(event);
    return true;
}

// The keys in the data drive the loop, so a field without a key keeps the value it had. Reading
// stops at the first failure, and fields read before it stay changed.
bool ReadReflected(const nlohmann::json& object, Fields& fields, FieldContext& context,
                   std::string_view skip) {
    if (!object.is_object())
        return context.Fail("expected an object, found " + std::string(object.type_name())), false;
    for (auto& [key, value] : object.items()) {
        if (key == skip) continue;
        // Opened before the lookup, so that an unknown key is itself part of the reported path.
        FieldContext::FieldScope scope(context, key);
        const Fields::Field* field = fields.FindField(key);
        if (!field) return context.Fail("no such field"), false;
        if (!field->read(value, context)) return false;
    }
    return true;
}

namespace Detail {

bool ReadFloats(const nlohmann::json& value, float* out, int count, FieldContext& context) {
    if (!value.is_array() || value.size() != static_cast<std::size_t>(count)) {
        return context.Fail(fmt::format("expected a list of {} numbers", count)), false;
    }
    for (int i = 0; i < count; ++i) {
        // Checked before the index joins the path: for [0, "a", 0] the failure names the whole
        // field, while for [0, 1e300, 0] it names element [1] as out of range.
        if (!value[i].is_number())
            return context.Fail(fmt::format("expected a list of {} numbers", count)), false;
        FieldContext::FieldScope scope(context, static_cast<std::size_t>(i));
        if (!FieldCodec<float>::Read(value[i], out[i], context)) return false;
    }
    return true;
}

// `component` stays as passed in when the data names none; the Ref codec takes an empty one to
// mean the first component of a fitting type.
bool ReadRefTarget(const nlohmann::json& value, FieldContext& context, std::shared_ptr<SceneObject>& object,
                   std::string& component) {
    if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) {
        return context.Fail("expected {\"ref\": \"objectId\"}"), false;
    }
    if (value.contains("component")) {
        if (!value["component"].is_string()) return context.Fail("\"component\" must be a type name"), false;
        component = value["component"].get<std::string>();
    }
    std::string id = value["ref"].get<std::string>();
    object = context.FindObject(id);
    if (!object) return context.Fail(fmt::format("no object with id '{}'", id)), false;
    return true;
}

void BindEvent(const nlohmann::json& value, Event<>& event, FieldContext& context, bool& ok) {
    // Each early return below leaves this false; only a list read to its end sets it true.
    ok = false;
    if (!value.is_array()) return context.Fail("expected a list of {\"target\", \"component\", \"call\"}");
    for (auto& binding : value) {
        if (!binding.is_object() || !binding.contains("target") || !binding.contains("component") ||
            !binding.contains("call") || !binding["target"].is_string() ||
            !binding["component"].is_string() || !binding["call"].is_string()) {
            return context.Fail("each binding needs \"target\", \"component\" and \"call\" as texts");
        }
        std::string target = binding["target"].get<std::string>();
        std::string type = binding["component"].get<std::string>();
        std::string call = binding["call"].get<std::string>();
        auto object = context.FindObject(target);
        if (!object) return context.Fail(fmt::format("no object with id '{}'", target));
        std::shared_ptr<Component> component;
        for (auto& candidate : object->Components()) {
            if (ComponentTypes::NameOf(*candidate) == type) {
                component = candidate;
                break;
            }
        }
        if (!component) return context.Fail(fmt::format("object '{}' has no {} component", target, type));
        Fields operations;
        component->Reflect(operations);
        const Fields::Op* operation = operations.FindOperation(call);
        if (!operation) return context.Fail(fmt::format("{} has no operation '{}'", type, call));
        // The operation is kept rather than looked up at every invoke: it calls into the component, so it
        // runs only while the component lives.
        std::weak_ptr<Component> weak = component;
        // The operation is copied because `operations` ends with this pass of the loop. Holding
        // `live` keeps the component alive during the call, and an event-taking operation gets a
        // default AnimationEvent.
        event.AddListener([weak, operation = *operation] {
            if (auto live = weak.lock()) operation.Run();
        });
    }
    ok = true;
}

}  // namespace Detail
}  // namespace Platform
