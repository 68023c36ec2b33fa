#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentTypes.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Event.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/Fields.h"
#include "platform/data/JsonSceneLoader.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

namespace DataTesting {

enum class Mood { Calm, Angry };
inline constexpr Platform::EnumName<Mood> MoodNames[] = {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}};
inline std::span<const Platform::EnumName<Mood>> EnumNames(Mood) {
    return MoodNames;
}

// An asset type: every key is optional.
struct Tuning {
    int waves = 3;
    float delay = 0.5f;
    std::string title = "default";
    Platform::TemplateRef unit;
    void Reflect(Platform::Fields& fields) {
        fields.Add("waves", waves);
        fields.Add("delay", delay);
        fields.Add("title", title);
        fields.Add("unit", unit);
    }
};

// A struct written inline in a list.
struct Waypoint {
    glm::vec3 at{0};
    float wait = 0;
    void Reflect(Platform::Fields& fields) {
        fields.Add("at", at);
        fields.Add("wait", wait);
    }
};

// A component with a field of every kind the loader reads.
class Probe : public Platform::Component {
public:
    static inline int created = 0;

    int count = 0;
    float speed = 0;
    std::string label;
    bool flag = false;
    std::uint8_t small = 0;
    glm::vec3 offset{0};
    glm::vec4 colour{1};
    glm::quat turn{1, 0, 0, 0};
    Mood mood = Mood::Calm;
    Platform::Ref<Platform::SceneObject> other;
    Platform::Ref<Probe> peer;
    Platform::Ref<Platform::Transform> anchor;
    Platform::TemplateRef unit;
    std::shared_ptr<const Tuning> tuning;
    Platform::Event<> clicked;
    std::vector<int> counts;
    std::vector<Waypoint> path;
    int pings = 0;

    void Reflect(Platform::Fields& fields) override {
        fields.Add("count", count);
        fields.Add("speed", speed);
        fields.Add("label", label);
        fields.Add("flag", flag);
        fields.Add("small", small);
        fields.Add("offset", offset);
        fields.Add("colour", colour);
        fields.Add("turn", turn);
        fields.Add("mood", mood);
        fields.Add("other", other);
        fields.Add("peer", peer);
        fields.Add("anchor", anchor);
        fields.Add("unit", unit);
        fields.Add("tuning", tuning);
        fields.Add("clicked", clicked);
        fields.Add("counts", counts);
        fields.Add("path", path);
        fields.Operation("Ping", [this] { ++pings; });
    }
    void OnCreate() override { ++created; }
};

class Marker : public Platform::Component {};

// A world with an assets folder of its own, written by the test.
class DataTest : public Testing::WorldTest {
protected:
    static constexpr const char* ScenePath = "scenes/test.json";

    void SetUp() override {
        Platform::ComponentTypes::Register<Probe>("Probe");
        Platform::ComponentTypes::Register<Marker>("Marker");
        Probe::created = 0;
        Write("build.json", std::string("[\"") + ScenePath + "\"]");
    }

    void Write(const std::string& path, const std::string& text) {
        auto full = assets.Path() / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary | std::ios::trunc) << text;
    }
    std::shared_ptr<Platform::AssetLibrary> NewLibrary() {
        return std::make_shared<Platform::AssetLibrary>(assets.Path());
    }
    // Opens a fresh loader (empty caches) and loads build index 0.
    bool LoadScene() {
        auto loader = Platform::JsonSceneLoader::Open(NewLibrary());
        if (!loader) return false;
        world.SetSceneLoader(loader);
        return world.LoadNow(0);
    }
    bool LoadScene(const std::string& text) {
        Write(ScenePath, text);
        return LoadScene();
    }
    // The first live object of that name, or nullptr.
    Platform::SceneObject* Find(const std::string& name) {
        Platform::SceneObject* found = nullptr;
        for (auto* scene : world.LoadedScenes()) {
            for (auto& object : scene->Objects()) {
                if (!found && object->Name() == name) found = object.get();
            }
        }
        return found;
    }
    Probe& ProbeOf(const std::string& name) {
        auto* object = Find(name);
        EXPECT_TRUE(object) << "no object " << name;
        return *object->Get<Probe>();
    }
    // Nothing of a refused load entered the world.
    void ExpectNothingLoaded() {
        EXPECT_EQ(world.LoadedScenes().size(), 1u);  // the kept scene only
        EXPECT_EQ(Probe::created, 0);
    }

    Testing::TempDir assets;
};

}  // namespace DataTesting
