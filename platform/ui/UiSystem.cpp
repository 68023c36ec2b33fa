/*
 * Flattens each canvas's hierarchy into lists of layout, clip and draw steps, and runs layout,
 * draw order and pointer input from them. Step drops dead entries, cancels a press whose button
 * went inactive, runs the layout steps and then passes the pointer to Press, Drag or Release.
 * Press finds its target through GraphicAt, which searches DrawList from the top, and remembers
 * the button, slider and scroll content that later calls act on.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/input/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputGroup.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/ScrollContent.h"
#include "platform/ui/Slider.h"

namespace Platform {

namespace {

// No clip means unlimited. Raising the maximum to the minimum keeps disjoint rectangles from
// getting a negative size: x ranges 0..100 and 150..200 give 150..150, which is zero wide.
std::optional<Rect> Intersect(const std::optional<Rect>& clip, const Rect& rect) {
    if (!clip) return rect;
    glm::vec2 min = glm::max(clip->Min(), rect.Min());
    glm::vec2 max = glm::max(min, glm::min(clip->Max(), rect.Max()));
    return Rect::FromMinMax(min, max);
}

bool Shown(const SceneObject& object) {
    return object.ActiveInHierarchy() && !object.IsDestroying();
}

// Layout steps of a hierarchy: children first, then the node's scroll content, then its button.
template <class PrepareStep>
void CollectPrepare(const Platform::Transform& node, std::vector<PrepareStep>& steps) {
    // A nested scroll content has to get its height before an outer one adds up its rows.
    for (auto& child : node.Children()) {
        if (child) CollectPrepare(*child, steps);
    }
    const SceneObject& object = node.Object();
    if (auto content = object.Get<ScrollContent>()) steps.push_back({content, {}});
    if (auto button = object.Get<Button>()) steps.push_back({{}, button});
}

// Draw steps of a hierarchy, parents first; the viewport of a scroll content clips everything below it.
template <class ClipStep, class DrawStep>
void CollectDraws(const Platform::Transform& node, int clip, std::vector<ClipStep>& clips,
                  std::vector<DrawStep>& draws) {
    const SceneObject& object = node.Object();
    // The clip is added before the node's own graphics are listed, so they are clipped too, while
    // the viewport's own graphics keep the enclosing clip.
    if (object.Get<ScrollContent>()) {
        auto parent = node.Parent();
        clips.push_back(
            {parent ? parent->Object().Get<RectangleTransform>() : Ref<RectangleTransform>(), clip});
        // This changes only the local copy of the index, so the node's siblings keep the enclosing
        // clip.
        clip = static_cast<int>(clips.size()) - 1;
    }
    for (auto& graphic : object.GetAll<Graphic>()) draws.push_back({graphic, clip});
    for (auto& child : node.Children()) {
        if (child) CollectDraws(*child, clip, clips, draws);
    }
}

}  // namespace

// The new entry is unwalked; Current fills its lists on first use. Entries are not compared, so
// register a canvas once.
void UiSystem::Register(Canvas& canvas) {
    CanvasEntry entry;
    entry.canvas = canvas.Self<Canvas>();
    _canvases.push_back(std::move(entry));
}

void UiSystem::Register(InputGroup& group) {
    _inputGroups.push_back(group.Self<InputGroup>());
}

// Groups are few and almost always on: the walk up the hierarchy is only for one that is off.
bool UiSystem::AllowsInput(const Component& component) const {
    for (const auto& group : _inputGroups) {
        // A group that is gone stays in the list until the next Step, hence the null test.
        if (!group || group->Interactable()) continue;
        for (const Platform::Transform* node = &component.Transform(); node; node = node->Parent().Get()) {
            if (node == &group->Transform()) return false;
        }
    }
    return true;
}

void UiSystem::ActiveCanvases(std::vector<Ref<Canvas>>& active) const {
    active.clear();
    for (auto& entry : _canvases) {
        if (entry.canvas && Shown(entry.canvas->Object())) active.push_back(entry.canvas);
    }
    // Stable, in place and without a buffer: a scene has a handful of canvases.
    for (std::size_t i = 1; i < active.size(); ++i) {
        // The strict comparison stops at an equal order: A, B, C with orders 1, 0, 0 become B, C,
        // A.
        for (std::size_t j = i; j > 0 && active[j]->SortOrder() < active[j - 1]->SortOrder(); --j)
            std::swap(active[j], active[j - 1]);
    }
}

std::vector<Ref<Canvas>> UiSystem::Canvases() const {
    std::vector<Ref<Canvas>> active;
    ActiveCanvases(active);
    return active;
}

// Inactive objects are listed as well; the users of the lists check activity each time.
void UiSystem::Walk(CanvasEntry& entry, const Platform::Transform& root) {
    entry.prepare.clear();
    entry.clips.clear();
    entry.draws.clear();
    CollectPrepare(root, entry.prepare);
    CollectDraws(root, -1, entry.clips, entry.draws);
    entry.version = root.SubtreeVersion();
    entry.walked = true;
}

// The result refers into _canvases or to the one shared _unregistered entry, so finish with it
// before a canvas registers or another unregistered one is walked.
const UiSystem::CanvasEntry& UiSystem::Walked(const Canvas& canvas) const {
    auto entry = std::find_if(_canvases.begin(), _canvases.end(),
                              [&](const CanvasEntry& e) { return e.canvas.Get() == &canvas; });
    if (entry == _canvases.end()) {
        // A canvas that never registered (not created yet): walked for this call only.
        Walk(_unregistered, canvas.Transform());
        return _unregistered;
    }
    return Current(*entry);
}

// Needs a live canvas: Walked finds the entry by the canvas's address, and Step removes dead
// entries first.
const UiSystem::CanvasEntry& UiSystem::Current(CanvasEntry& entry) {
    const Platform::Transform& root = entry.canvas->Transform();
    if (!entry.walked || entry.version != root.SubtreeVersion()) Walk(entry, root);
    return entry;
}

std::vector<UiDrawItem> UiSystem::DrawList(const Canvas& canvas) const {
    const CanvasEntry& entry = Walked(canvas);
    _clipRects.clear();
    for (const ClipStep& clip : entry.clips) {
        // CollectDraws adds an outer clip before the ones inside it, so the enclosing rectangle is
        // already computed here.
        std::optional<Rect> enclosing = clip.enclosing < 0 ? std::nullopt : _clipRects[clip.enclosing];
        // A clip without a viewport passes the enclosing one on, which keeps the indices of both
        // lists aligned.
        _clipRects.push_back(clip.viewport ? Intersect(enclosing, clip.viewport->WorldRect()) : enclosing);
    }
    std::vector<UiDrawItem> items;
    for (const DrawStep& draw : entry.draws) {
        if (!draw.graphic || !Shown(draw.graphic->Object())) continue;
        items.push_back({draw.graphic, draw.clip < 0 ? std::nullopt : _clipRects[draw.clip]});
    }
    return items;
}

Ref<Graphic> UiSystem::GraphicAt(glm::vec2 screenPoint) const {
    auto canvases = Canvases();
    // Both loops run backwards because what is drawn later lies on top.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        // Elements of world-space canvases have no pixel rectangles to compare with a screen
        // point.
        if (!(*canvas)->IsScreenSpace()) continue;
        auto items = DrawList(**canvas);
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            // A graphic that is no raycast target, or is clipped away at this point, lets the
            // search go on to what lies below.
            if (!item->graphic->RaycastTarget() || (item->clip && !item->clip->Contains(screenPoint)))
                continue;
            auto rect = item->graphic->Get<RectangleTransform>();
            if (rect && rect->ContainsScreenPoint(screenPoint)) return item->graphic;
        }
    }
    return {};
}

void UiSystem::Step() {
    // The layout loop below dereferences each canvas without a test, so dead ones must go first.
    std::erase_if(_canvases, [](const CanvasEntry& entry) { return !entry.canvas; });
    std::erase_if(_inputGroups, [](const Ref<InputGroup>& group) { return !group; });
    // A press does not survive its button leaving the screen, even if it comes back before the release.
    if (_pressedButton && !_pressedButton->Object().ActiveInHierarchy()) {
        _pressedButton->Cancel();
        _pressedButton.Reset();
    }
    // Lays out scroll contents and tints buttons before anything reads the layout this frame. Each canvas's
    // hierarchy is its own, so the canvases' draw order does not matter here.
    for (CanvasEntry& entry : _canvases) {
        if (!Shown(entry.canvas->Object())) continue;
        for (const PrepareStep& step : Current(entry).prepare) {
            if (ScrollContent* content = step.content.Get();
                content && content->Object().ActiveInHierarchy()) {
                content->Arrange();
            }
            if (Button* button = step.button.Get(); button && button->Object().ActiveInHierarchy())
                button->RefreshTint();
        }
    }
    glm::vec2 point = Pointer::Position();
    if (Pointer::WentDown())
        Press(point);
    else if (Pointer::IsHeld())
        Drag(point);
    // Kept outside the else chain so that a press and a release seen in the same step are both
    // handled, in that order.
    if (Pointer::WentUp()) Release(point);
}

void UiSystem::Press(glm::vec2 point) {
    _lastPoint = point;
    auto target = GraphicAt(point);
    if (!target) return;
    // The graphic hit may be a part of the control, so the control is looked for up the hierarchy.
    // Button, slider and scroll content are found independently: pressing a button inside a scroll
    // view can also start a scroll.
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
    // The slider takes the absolute point, while the content takes the movement since the last
    // call: points at y 100, 104 and 110 scroll by 4 and then 6 pixels.
    if (_draggedSlider) _draggedSlider->DragTo(point);
    if (_draggedContent) _draggedContent->DragBy(point - _lastPoint);
    _lastPoint = point;
}

void UiSystem::Release(glm::vec2 point) {
    if (_pressedButton) {
        auto rect = _pressedButton->Get<RectangleTransform>();
        // The button learns whether the pointer was still over its rectangle; without a rectangle
        // it counts as outside.
        _pressedButton->Release(rect && rect->ContainsScreenPoint(point));
    }
    _pressedButton.Reset();
    _draggedSlider.Reset();
    _draggedContent.Reset();
}

}  // namespace Platform
