#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/input/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/ScrollContent.h"
#include "platform/ui/Slider.h"

namespace Platform {

namespace {

std::optional<Rect> Intersect(const std::optional<Rect>& clip, const Rect& rect) {
    if (!clip) return rect;
    glm::vec2 min = glm::max(clip->Min(), rect.Min());
    glm::vec2 max = glm::max(min, glm::min(clip->Max(), rect.Max()));
    return Rect::FromMinMax(min, max);
}

// The viewport of a scroll content clips everything below it.
std::optional<Rect> ClipBelow(const SceneObject& object, const std::optional<Rect>& clip) {
    if (!object.Get<ScrollContent>()) return clip;
    auto parent = object.Transform().Parent();
    auto viewport = parent ? parent->Object().Get<RectangleTransform>() : Ref<RectangleTransform>();
    return viewport ? Intersect(clip, viewport->WorldRect()) : clip;
}

void Collect(const Platform::Transform& node, std::optional<Rect> clip, std::vector<UiDrawItem>& items) {
    const SceneObject& object = node.Object();
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    clip = ClipBelow(object, clip);
    for (auto& graphic : object.GetAll<Graphic>()) items.push_back({graphic, clip});
    for (auto& child : node.Children()) Collect(*child, clip, items);
}

// Lays out scroll contents and tints buttons before anything reads the layout this frame.
void Prepare(const Platform::Transform& node) {
    const SceneObject& object = node.Object();
    if (!object.ActiveInHierarchy()) return;
    for (auto& child : node.Children()) Prepare(*child);
    if (auto content = object.Get<ScrollContent>()) content->Arrange();
    if (auto button = object.Get<Button>()) button->RefreshTint();
}

}  // namespace

void UiSystem::Register(Canvas& canvas) { _canvases.push_back(canvas.Self<Canvas>()); }

std::vector<Ref<Canvas>> UiSystem::Canvases() const {
    std::vector<Ref<Canvas>> active;
    for (auto& canvas : _canvases) {
        if (canvas && canvas->Object().ActiveInHierarchy() && !canvas->Object().IsDestroying()) active.push_back(canvas);
    }
    std::stable_sort(active.begin(), active.end(), [](auto& a, auto& b) { return a->SortOrder() < b->SortOrder(); });
    return active;
}

std::vector<UiDrawItem> UiSystem::DrawList(const Canvas& canvas) const {
    std::vector<UiDrawItem> items;
    Collect(canvas.Transform(), std::nullopt, items);
    return items;
}

Ref<Graphic> UiSystem::GraphicAt(glm::vec2 screenPoint) const {
    auto canvases = Canvases();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (!(*canvas)->IsScreenSpace()) continue;
        auto items = DrawList(**canvas);
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            if (!item->graphic->RaycastTarget() || (item->clip && !item->clip->Contains(screenPoint))) continue;
            auto rect = item->graphic->Get<RectangleTransform>();
            if (rect && rect->ContainsScreenPoint(screenPoint)) return item->graphic;
        }
    }
    return {};
}

void UiSystem::Step() {
    std::erase_if(_canvases, [](const Ref<Canvas>& canvas) { return !canvas; });
    // A press does not survive its button leaving the screen, even if it comes back before the release.
    if (_pressedButton && !_pressedButton->Object().ActiveInHierarchy()) {
        _pressedButton->Cancel();
        _pressedButton.Reset();
    }
    for (auto& canvas : Canvases()) Prepare(canvas->Transform());
    glm::vec2 point = Pointer::Position();
    if (Pointer::WentDown()) Press(point);
    else if (Pointer::IsHeld()) Drag(point);
    if (Pointer::WentUp()) Release(point);
}

void UiSystem::Press(glm::vec2 point) {
    _lastPoint = point;
    auto target = GraphicAt(point);
    if (!target) return;
    if (auto button = target->FindInParents<Button>(); button && button->TakesInput()) {
        button->Press();
        _pressedButton = button;
    }
    if (auto slider = target->FindInParents<Slider>(); slider && slider->TakesInput()) {
        _draggedSlider = slider;
        slider->DragTo(point);
    }
    _draggedContent = target->FindInParents<ScrollContent>();
}

void UiSystem::Drag(glm::vec2 point) {
    if (_draggedSlider) _draggedSlider->DragTo(point);
    if (_draggedContent) _draggedContent->DragBy(point - _lastPoint);
    _lastPoint = point;
}

void UiSystem::Release(glm::vec2 point) {
    if (_pressedButton) {
        auto rect = _pressedButton->Get<RectangleTransform>();
        _pressedButton->Release(rect && rect->ContainsScreenPoint(point));
    }
    _pressedButton.Reset();
    _draggedSlider.Reset();
    _draggedContent.Reset();
}

}  // namespace Platform
