#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/core/Clock.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/Fields.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

namespace AnimationTesting {

using Asset = Platform::AnimatorControllerAsset;

// Records the animation events its object's controller calls on it.
class EventProbe : public Platform::Component {
public:
    explicit EventProbe(std::string operation = "Hit") : _operation(std::move(operation)) {}
    std::vector<std::string> received;

    void Reflect(Platform::Fields& fields) override {
        fields.Operation(_operation, [this](const Platform::AnimationEvent& event) {
            received.push_back(event.stringParameter);
        });
    }

private:
    std::string _operation;
};

// Runs `action` at each "Hit" event of its object's controller.
class OnHit : public Platform::Component {
public:
    std::function<void()> action;
    void Reflect(Platform::Fields& fields) override {
        fields.Operation("Hit", [this](const Platform::AnimationEvent&) { action(); });
    }
};

// A world with controller assets written by the test or shipped in the repository's assets folder.
class AnimationTest : public Testing::WorldTest {
protected:
    void TearDown() override {
        // The time scale is global, so a test that changed it would otherwise slow or stop the
        // tests after it.
        Platform::Clock::SetTimeScale(1);
        WorldTest::TearDown();
    }

    // The asset read from `text`; nullptr with the refusal in `error`.
    std::shared_ptr<const Asset> Parse(const std::string& text) {
        auto path = folder.Path() / "animation" / "test.json";
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the text is written
        // out before Load reads it. Each call overwrites the same file, and the new library below
        // holds nothing from an earlier text.
        std::ofstream(path, std::ios::trunc) << text;
        Platform::AssetLibrary library(folder.Path());
        return Load(library, "animation/test.json");
    }
    // A controller asset of the game, from assets/animation/.
    std::shared_ptr<const Asset> Shipped(const std::string& name) {
        Platform::AssetLibrary library(std::filesystem::path(GATEHOLD_SOURCE_DIR) / "assets");
        auto asset = Load(library, "animation/" + name);
        EXPECT_TRUE(asset) << error;
        return asset;
    }

    Platform::SceneObject& Child(Platform::SceneObject& parent, const std::string& name,
                                 glm::vec3 position = glm::vec3(0)) {
        Platform::SceneObject& child = Create(name);
        child.Transform().SetParent(parent.TransformRef(), false);
        child.Transform().SetLocalPosition(position);
        return child;
    }
    Platform::AnimationController& Play(Platform::SceneObject& object, std::shared_ptr<const Asset> asset) {
        auto& controller = object.Add<Platform::AnimationController>();
        controller.SetController(std::move(asset));
        return controller;
    }
    // Where a local rotation turns the object's +x axis.
    static glm::vec3 TurnedX(const Platform::SceneObject& object) {
        return object.Transform().LocalRotation() * glm::vec3(1, 0, 0);
    }
    static bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
        return glm::all(glm::epsilonEqual(a, b, tolerance));
    }
    // +x turned by `degrees` about y.
    static glm::vec3 XTurnedAboutY(float degrees) {
        float radians = glm::radians(degrees);
        return {std::cos(radians), 0, -std::sin(radians)};
    }

    std::string error;
    Testing::TempDir folder;

private:
    std::shared_ptr<const Asset> Load(Platform::AssetLibrary& library, const std::string& path) {
        error.clear();
        return std::static_pointer_cast<const Asset>(
            library.LoadAsset(path, typeid(const Asset), Asset::Make, error));
    }
};

}  // namespace AnimationTesting
