/*
 * Turns a JSON list of objects into specs once, then builds scene objects from those specs as
 * often as asked. Parse reads and checks each object, then links parents, which needs the ids of
 * the whole file. Build works in passes: create objects with their components, link the
 * transforms, then read component fields. An object keeps one index throughout, in the JSON list,
 * the specs, the id table and the built list, and parent links and refs rely on that. The first
 * failure ends either step and becomes the error line.
 */
#include "platform/data/ObjectFile.h"

#include <fmt/format.h>

#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/ComponentTypes.h"
#include "platform/core/SceneObject.h"
#include "platform/data/DataLimits.h"
#include "platform/data/Fields.h"
#include "platform/data/FileContext.h"

namespace Platform {
namespace {

using IndexById = std::unordered_map<std::string, int>;

// How error lines name an object whose id may itself be what is wrong.
std::string LabelOf(const nlohmann::json& item, std::size_t index) {
    // Works on the raw item, before any of it has been checked. An object without a usable id is
    // named by its zero-based place, so the fourth in the list is "#3".
    if (item.is_object()) {
        auto id = item.find("id");
        if (id != item.end() && id->is_string() && !id->get_ref<const std::string&>().empty())
            return id->get<std::string>();
    }
    return "#" + std::to_string(index);
}

// Checks only the shape and type name of each component; its other fields wait for Build, when
// there is a component to read them into. The nested scopes make the error path, such as
// "components[1].type".
bool CheckComponents(const ObjectFile::Spec& spec, FileContext& context) {
    FieldContext::FieldScope list(context, "components");
    if (spec.components.size() > DataLimits::MaxComponentsPerObject) {
        return context.Fail(fmt::format("{} components are more than the limit of {}", spec.components.size(),
                                        DataLimits::MaxComponentsPerObject)),
               false;
    }
    for (std::size_t i = 0; i < spec.components.size(); ++i) {
        FieldContext::FieldScope item(context, i);
        const auto& component = spec.components[i];
        // The order matters: a const JSON value may be indexed only with a key it has, so the key
        // is looked for first.
        if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) {
            return context.Fail("expected {\"type\": \"TypeName\", ...}"), false;
        }
        FieldContext::FieldScope type(context, "type");
        const auto& name = component["type"].get_ref<const std::string&>();
        if (!ComponentTypes::Has(name))
            return context.Fail(fmt::format("unknown component type '{}'", name)), false;
    }
    return true;
}

// Reads one object's properties and checks what can be checked without the other objects.
bool ReadSpec(const nlohmann::json& item, ObjectFile::Spec& spec, int index, IndexById& ids,
              FileContext& context) {
    Fields fields;
    // The list holds references to the members of `spec`, so reading the item through it fills the
    // spec in place.
    spec.Reflect(fields);
    if (!ReadReflected(item, fields, context)) return false;
    {
        FieldContext::FieldScope id(context, "id");
        if (spec.id.empty()) return context.Fail("every object needs an id"), false;
        // For a duplicate, emplace leaves the first object's entry alone and reports that nothing
        // was inserted.
        if (!ids.emplace(spec.id, index).second)
            return context.Fail(fmt::format("duplicate id '{}'", spec.id)), false;
    }
    if (spec.layer < 0 || spec.layer > 31) {
        FieldContext::FieldScope layer(context, "layer");
        return context.Fail(fmt::format("{} is not a layer from 0 to 31", spec.layer)), false;
    }
    // Tests for the key, not for an empty name, so only an object that leaves the name out is
    // called by its id.
    if (!item.contains("name")) spec.name = spec.id;
    // The file gives Euler angles in degrees, while glm builds a quaternion from radians.
    // Converting here spares every Build the work; (0, 90, 0) becomes a quarter turn about y.
    spec.orientation = glm::quat(glm::radians(spec.rotation));
    return CheckComponents(spec, context);
}

// Runs after every id is known, so a parent may stand later in the file than its child. The first
// loop turns ids into indices; the second walks up from each object to prove that the walk ends.
bool ResolveParents(std::vector<ObjectFile::Spec>& specs, const IndexById& ids, FileContext& context) {
    for (auto& spec : specs) {
        if (spec.parent.empty()) continue;
        auto found = ids.find(spec.parent);
        if (found == ids.end()) {
            // The context still names the last object read, so it has to be pointed at this one
            // before failing.
            context.SetObject(spec.id);
            FieldContext::FieldScope parent(context, "parent");
            return context.Fail(fmt::format("no object with id '{}'", spec.parent)), false;
        }
        spec.parentIndex = found->second;
    }
    // A chain longer than the file has objects must loop.
    for (auto& spec : specs) {
        int node = spec.parentIndex;
        // Among n objects a sound chain has at most n - 1 ancestors, so arriving at a node with
        // `steps` equal to n proves a loop. With two objects that are each other's parent, the
        // walk from A visits B, A, then B again at step 2 and fails. The object named may merely
        // hang below the loop.
        for (std::size_t steps = 0; node >= 0; ++steps, node = specs[node].parentIndex) {
            if (steps < specs.size()) continue;
            context.SetObject(spec.id);
            FieldContext::FieldScope parent(context, "parent");
            return context.Fail("its parents form a cycle"), false;
        }
    }
    return true;
}

}  // namespace

void ObjectFile::Spec::Reflect(Fields& fields) {
    fields.Add("id", id);
    fields.Add("name", name);
    fields.Add("tag", tag);
    fields.Add("layer", layer);
    fields.Add("active", active);
    fields.Add("position", position);
    fields.Add("rotation", rotation);
    fields.Add("scale", scale);
    fields.Add("parent", parent);
    fields.Add("components", components);
}

std::optional<ObjectFile> ObjectFile::Parse(const nlohmann::json& data, std::string path,
                                            std::string& error) {
    if (!data.is_array()) {
        error = fmt::format("{}: expected a list of objects, found {}", path, data.type_name());
        return std::nullopt;
    }
    if (data.size() > DataLimits::MaxObjectsPerFile) {
        error = fmt::format("{}: {} objects are more than the limit of {}", path, data.size(),
                            DataLimits::MaxObjectsPerFile);
        return std::nullopt;
    }
    // There is no resolver at this stage, so an object's own properties cannot name templates or
    // assets; only component fields, read in Build, can.
    FileContext context(path, nullptr);
    std::vector<Spec> specs(data.size());
    IndexById ids;
    bool ok = true;
    for (std::size_t i = 0; ok && i < specs.size(); ++i) {
        // The label comes from the raw item, since a failure in ReadSpec may happen before the id
        // has been read.
        context.SetObject(LabelOf(data[i], i));
        ok = ReadSpec(data[i], specs[i], static_cast<int>(i), ids, context);
    }
    if (!ok || !ResolveParents(specs, ids, context)) {
        error = context.Error();
        return std::nullopt;
    }
    return ObjectFile(std::move(path), std::move(specs), std::move(ids));
}

// Leaves the specs as they are, so each call yields a separate set of objects. `objects` is
// assigned only on success; after a failure it is untouched and what was built so far is let go.
bool ObjectFile::Build(DataResolver& resolver, std::vector<std::shared_ptr<SceneObject>>& objects,
                       std::string& error) const {
    FileContext context(_path, &resolver);
    std::vector<std::shared_ptr<SceneObject>> built;
    built.reserve(_objects.size());
    for (auto& spec : _objects) {
        auto object = MakePooled<SceneObject>(spec.name);
        object->SetTag(spec.tag);
        object->SetLayer(spec.layer);
        object->SetActive(spec.active);
        object->Transform().SetLocalPosition(spec.position);
        object->Transform().SetLocalRotation(spec.orientation);
        object->Transform().SetLocalScale(spec.scale);
        // Parse checked every type, and registered types are never removed.
        for (auto& component : spec.components)
            object->Attach(ComponentTypes::Create(component["type"].get_ref<const std::string&>()));
        built.push_back(std::move(object));
    }
    // A second pass, because a parent may come after its child in the file and must exist before
    // it can be linked.
    for (std::size_t i = 0; i < built.size(); ++i) {
        if (int parent = _objects[i].parentIndex; parent >= 0)
            built[i]->Transform().SetParent(built[parent]->TransformRef(), false);
    }
    // Every component exists before any field is read, so that refs may point anywhere in the file.
    context.SetObjects(&_indexById, &built);
    Fields fields;  // one list for every component, so that a template's clone makes none
    for (std::size_t i = 0; i < built.size(); ++i) {
        for (std::size_t c = 0; c < _objects[i].components.size(); ++c) {
            // Components were attached in the order of the spec, so place `c` is the same
            // component in both lists.
            auto& component = *built[i]->Components()[c];
            const std::string& type = ComponentTypes::NameOf(component);
            context.SetObject(_objects[i].id, type);
            FieldContext::FieldScope scope(context, type);
            // The readers left in the list are bound to the previous component and must go before
            // this one adds its own.
            fields.Clear();
            component.Reflect(fields);
            if (!ReadReflected(_objects[i].components[c], fields, context, "type"))
                return error = context.Error(), false;
        }
    }
    // Moved only after the last field is read, because the context finds objects through a pointer
    // to `built`.
    objects = std::move(built);
    return true;
}

}  // namespace Platform
