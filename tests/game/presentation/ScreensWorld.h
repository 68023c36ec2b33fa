#pragma once

#include <array>
#include <string>

#include "game/presentation/PresentationModule.h"
#include "game/presentation/UI.h"
#include "game/presentation/UIFeedbackHandler.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiModule.h"
#include "tests/game/match/MatchWorld.h"

namespace Testing {

// A match world whose main scene also carries the screens: the five canvases of the UI (each with a
// button where it has one), a canvas the UI does not own, the level and points labels, the praise and the
// "+N" that rises over a gate.
class ScreensWorld : public MatchWorld {
protected:
    // References name their components by registered type.
    ScreensWorld() {
        Platform::UiModule::RegisterTypes();
        PresentationModule::RegisterTypes();
    }

    static constexpr std::array<const char*, 5> CanvasNames{"Loading", "Menu", "Game", "LevelCompleted",
                                                            "LevelFailed"};

    void AddToMainScene(SceneBuilder& scene) override {
        auto& ui = scene.Object("UI").Add<UI>();
        for (const char* name : CanvasNames) {
            auto& canvas = scene.Object(name);
            canvas.Add<Platform::Canvas>();
            Link(canvas, ui, name, "Canvas");
        }
        scene.Object("Overlay").Add<Platform::Canvas>();
        Link(AddButton(scene, "Menu", "StartButton"), ui, "_startLevelButton", "Button");
        Link(AddButton(scene, "LevelCompleted", "NextLevelButton"), ui, "_nextLevelButton", "Button");
        Link(AddButton(scene, "LevelFailed", "RetryButton"), ui, "_retryLevelButton", "Button");
        Link(AddLabel(scene, "Game", "LevelText"), ui, "_levelNumberText", "TextLabel");
        Link(AddLabel(scene, "Game", "PointsText"), ui, "_levelPointsText", "TextLabel");
        auto& praise = AddLabel(scene, "Game", "PraiseText");
        auto& feedback = praise.Add<UIFeedbackHandler>();
        feedback.LabelList = {"GREAT!", "NICE!"};
        Link(praise, feedback, "FeedbackLabel", "TextLabel");
        Link(praise, ui, "_uiFeedback", "UIFeedbackHandler");
        Link(AddLabel(scene, "Game", "ComboText"), ui, "_comboText", "TextLabel");
        auto& popup = scene.Object("ScorePopupText");
        popup.Add<Platform::TextLabel>();
        Link(popup, ui, "_pointsPopupText", "TextLabel");
    }

    // Points a reference field at `target` (the object, or its component of the given type).
    void Link(Platform::SceneObject& target, Platform::Component& owner, std::string_view field,
              const std::string& component = "") {
        std::string id = "object" + std::to_string(data.objects.size());
        data.objects[id] = target.shared_from_this();
        nlohmann::json ref = {{"ref", id}};
        if (!component.empty()) ref["component"] = component;
        data.Set(owner, field, ref);
        data.objects.erase(id);  // the map would keep the object alive past its destruction
    }

    Platform::SceneObject& Find(const std::string& name) {
        for (auto* scene : world.LoadedScenes()) {
            for (auto& object : scene->Objects()) {
                if (object->Name() == name) return *object;
            }
        }
        throw std::runtime_error("no object " + name);
    }
    bool Shown(const std::string& canvas) { return Find(canvas).ActiveSelf(); }
    std::string Text(const std::string& label) { return Find(label).Get<Platform::TextLabel>()->Text(); }
    UI& Screens() { return *Find("UI").Get<UI>(); }

    // A press and release at the centre of a button, through the pointer as a player's finger.
    void Press(const std::string& button) {
        glm::vec2 centre = Find(button).Get<Platform::RectangleTransform>()->WorldRect().Center();
        Platform::Pointer::Press(centre);
        Frames();
        Platform::Pointer::Release(centre);
        Frames();
    }

private:
    Platform::SceneObject& AddElement(SceneBuilder& scene, const std::string& canvas, const std::string& name,
                                      glm::vec2 anchor) {
        auto& element = scene.Object(name, &FindBuilt(scene, canvas));
        auto& rect = element.Add<Platform::RectangleTransform>();
        rect.SetAnchorMin(anchor);
        rect.SetAnchorMax(anchor);
        rect.SetSizeDelta({300, 120});
        return element;
    }
    Platform::SceneObject& AddButton(SceneBuilder& scene, const std::string& canvas,
                                     const std::string& name) {
        auto& button = AddElement(scene, canvas, name, {0.5f, 0.2f});
        button.Add<Platform::Image>();
        button.Add<Platform::Button>();
        return button;
    }
    Platform::SceneObject& AddLabel(SceneBuilder& scene, const std::string& canvas, const std::string& name) {
        auto& label = AddElement(scene, canvas, name, {0.5f, 0.9f});
        label.Add<Platform::TextLabel>();
        return label;
    }
    static Platform::SceneObject& FindBuilt(SceneBuilder& scene, const std::string& name) {
        for (auto* object : scene.Built()) {
            if (object->Name() == name) return *object;
        }
        throw std::runtime_error("no object " + name);
    }
};

}  // namespace Testing
