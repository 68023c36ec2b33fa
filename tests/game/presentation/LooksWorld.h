#pragma once

#include <string>

#include "game/presentation/ShopStore.h"
#include "game/soldiers/Ally.h"
#include "platform/core/Scenes.h"
#include "platform/data/AssetLibrary.h"
#include "platform/input/Pointer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "tests/game/presentation/MainSceneWorld.h"

namespace Testing {

// The real main scene at its menu (level 3, 100 coins), with the shop's list of looks and a finger for the
// screens' buttons.
class LooksWorld : public MainSceneWorld {
protected:
    static std::shared_ptr<ShopCatalogue> Catalogue() {
        std::string error;
        auto catalogue = Platform::AssetLibrary(GATEHOLD_SOURCE_DIR "/assets")
                             .Load<ShopCatalogue>("shop/looks.json", error);
        EXPECT_TRUE(catalogue) << error;
        return catalogue;
    }
    static const ShopItem& Item(const std::string& name) {
        static auto catalogue = Catalogue();
        for (auto& item : catalogue->Items) {
            if (item.Name == name) return item;
        }
        throw std::runtime_error("no look " + name);
    }

    static Platform::Ref<Platform::SceneObject> Object(const std::string& name) {
        for (auto& rect : Platform::Scenes::FindAll<Platform::RectangleTransform>()) {
            if (rect->Object().Name() == name && !rect->Object().IsDestroying()) return rect->Object().Self();
        }
        return {};
    }
    bool Shown(const std::string& name) {
        auto object = Object(name);
        return object && object->ActiveInHierarchy();
    }
    // The text of the named label, or of the label at `path` below the named object ("Button/Label").
    std::string Text(const std::string& name, const std::string& path = "") {
        auto object = Object(name);
        if (!object) return "<no " + name + ">";
        auto label = path.empty() ? object->TransformRef() : object->Transform().Find(path);
        return label ? label->Object().Get<Platform::TextLabel>()->Text() : "<no " + path + ">";
    }
    // A finger's press and release at the centre of the named button, a frame each.
    void Press(const std::string& name) {
        ASSERT_TRUE(Shown(name)) << name << " is not on the screen";
        glm::vec2 centre = ScreenRectOf(name).Center();
        Platform::Pointer::Press(centre);
        Frames();
        Platform::Pointer::Release(centre);
        Frames();
    }
    static glm::vec4 ColorOf(const Platform::Transform& root, const std::string& path) {
        auto part = root.Find(path);
        EXPECT_TRUE(part) << path;
        return part ? part->Object().Get<Platform::MeshRenderer>()->Color() : glm::vec4(-1);
    }
    // The allies in play that have a body.
    std::vector<Platform::Ref<Ally>> Allies() {
        std::vector<Platform::Ref<Ally>> allies;
        for (auto& ally : Manager().Allies()) {
            if (ally && ally->Transform().Find("Model")) allies.push_back(ally);
        }
        return allies;
    }
};

}  // namespace Testing
