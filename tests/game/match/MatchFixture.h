/*
 * Builds scenes, templates and field values in code, so that match tests need no scene or asset
 * files. SceneBuilder creates objects in a scene and remembers them; CodeTemplate and
 * CodeSceneLoader each hand one to a callback that fills it. Once a scene's callback returns, the
 * loader passes the remembered objects to the world in one MakeLive call, while CodeTemplate
 * returns its root and makes nothing live itself. TestData answers the lookups made while a field
 * is read, from maps that the test must fill beforehand.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/match/GameManager.h"
#include "game/match/GameSettings.h"
#include "game/match/LevelDefinition.h"
#include "game/match/Services.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/data/FieldContext.h"
#include "platform/data/Fields.h"
#include "tests/support/WorldTest.h"

namespace Testing {

// Sets private editor fields the way the scene loader does, from JSON; the objects, templates and
// assets that the values name are supplied by the test.
class TestData : public Platform::FieldContext {
public:
    std::map<std::string, std::shared_ptr<Platform::SceneObject>> objects;
    std::map<std::string, Platform::TemplateRef> templates;
    std::map<std::string, std::shared_ptr<void>> assets;

    // ASSERT_NE returns from this function when the field is missing, so the read below never
    // follows a null pointer. The caller still goes on after either failure, with the component's
    // field not set as asked.
    void Set(Platform::Component& component, std::string_view field, const nlohmann::json& value) {
        Platform::Fields fields;
        component.Reflect(fields);
        auto* found = fields.FindField(field);
        ASSERT_NE(found, nullptr) << "no field " << field;
        EXPECT_TRUE(found->read(value, *this)) << "field " << field;
    }

    // An unknown id gives null without failing the test, unlike an unknown template or asset path
    // below.
    std::shared_ptr<Platform::SceneObject> FindObject(const std::string& id) override {
        auto found = objects.find(id);
        return found == objects.end() ? nullptr : found->second;
    }
    Platform::TemplateRef LoadTemplate(const std::string& path) override {
        auto found = templates.find(path);
        if (found == templates.end()) ADD_FAILURE() << "no test template " << path;
        return found == templates.end() ? nullptr : found->second;
    }
    // The requested type and the maker are ignored and the entry is returned as stored, so the
    // test itself must store an object of the type that the field expects.
    std::shared_ptr<void> LoadAsset(const std::string& path, std::type_index, const AssetMaker&) override {
        auto found = assets.find(path);
        if (found == assets.end()) ADD_FAILURE() << "no test asset " << path;
        return found == assets.end() ? nullptr : found->second;
    }
    void Fail(std::string_view problem) override { ADD_FAILURE() << problem; }
};

// Objects of a scene under construction: they become live together, as a loaded scene's do.
class SceneBuilder {
public:
    explicit SceneBuilder(Platform::Scene& scene) : _scene(scene) {}

    Platform::SceneObject& Object(const std::string& name, Platform::SceneObject* parent = nullptr) {
        auto object = std::make_shared<Platform::SceneObject>(name);
        if (parent) object->Transform().SetParent(parent->Transform().Self(), false);
        _scene.Adopt(object);
        // The builder keeps plain pointers and owns nothing; the shared pointer made above is
        // handed to the scene.
        _built.push_back(object.get());
        return *object;
    }
    const std::vector<Platform::SceneObject*>& Built() const { return _built; }
    Platform::Scene& Scene() { return _scene; }

private:
    Platform::Scene& _scene;
    std::vector<Platform::SceneObject*> _built;
};

// A template built in code: `fill` adds the components (and children) to the root.
class CodeTemplate : public Platform::Template {
public:
    CodeTemplate(std::string path, std::function<void(SceneBuilder&, Platform::SceneObject&)> fill)
        : _path(std::move(path)), _fill(std::move(fill)) {}
    const std::string& Path() const override { return _path; }
    std::shared_ptr<Platform::SceneObject> Build(Platform::Scene& scene, glm::vec3 position,
                                                 glm::quat rotation) const override {
        SceneBuilder builder(scene);
        auto& root = builder.Object(_path);
        // Placed before `_fill` runs, so that a callback which reads the root's position or adds
        // children sees it where the caller asked for it.
        root.Transform().SetPositionAndRotation(position, rotation);
        _fill(builder, root);
        return root.shared_from_this();
    }

private:
    std::string _path;
    std::function<void(SceneBuilder&, Platform::SceneObject&)> _fill;
};

// Scenes by build index, built in code; records which indices were loaded.
class CodeSceneLoader : public Platform::SceneLoader {
public:
    std::map<int, std::function<void(SceneBuilder&)>> scenes;
    std::vector<int> loaded;

    bool Load(int buildIndex, Platform::World& world) override {
        auto found = scenes.find(buildIndex);
        // An index without a builder is refused before it is recorded or a scene is added, so
        // `loaded` lists only scenes that were built.
        if (found == scenes.end()) return false;
        loaded.push_back(buildIndex);
        SceneBuilder builder(world.AddScene("scene " + std::to_string(buildIndex), buildIndex));
        found->second(builder);
        // This has to follow the callback, because Built() is filled by the callback's calls to
        // Object.
        world.MakeLive(builder.Built());
        return true;
    }
};

}  // namespace Testing
