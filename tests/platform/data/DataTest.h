#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/ComponentTypes.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/Fields.h"
#include "platform/data/JsonSceneLoader.h"
#include "tests/platform/data/DataProbe.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

namespace DataTesting {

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
