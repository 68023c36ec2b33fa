#include "app/ButtonPress.h"

#include <string>

#include "game/match/GameManager.h"
#include "game/match/Services.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectangleTransform.h"

namespace {

struct BoundOperation {
    std::string_view button;
    std::string_view operation;
};
constexpr BoundOperation MatchButtons[] = {
    {ButtonPress::StartLevel, "StartLevel"},
    {ButtonPress::NextLevel, "NextLevel"},
    {ButtonPress::RetryLevel, "RetryLevel"},
};

}  // namespace

std::optional<glm::vec2> ButtonPress::ButtonPoint(std::string_view name) {
    std::optional<glm::vec2> point;
    Platform::World::Current().ForEachActiveObject([&](Platform::SceneObject& object) {
        if (point || object.Name() != name) return;
        auto button = object.Get<Platform::Button>();
        auto rect = object.Get<Platform::RectangleTransform>();
        if (button && rect && button->TakesInput()) point = rect->WorldRect().Center();
    });
    return point;
}

// Goes through the operation the scene data can bind a button's click to, so that the stand-in does
// exactly what the button will do once the screens carry it.
bool ButtonPress::CallBoundOperation(std::string_view name) {
    auto gameManager = Services::Find(&Services::GameManager);
    if (!gameManager) return false;
    for (const auto& bound : MatchButtons) {
        if (bound.button != name) continue;
        Platform::Fields fields;
        gameManager->Reflect(fields);
        return fields.Call(bound.operation);
    }
    return false;
}
