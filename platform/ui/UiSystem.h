#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Ref.h"
#include "platform/ui/Rect.h"

namespace Platform {

class World;
class Canvas;
class Graphic;
class Button;
class Slider;
class ScrollContent;
class RectangleTransform;
class Transform;
class InputGroup;
class Component;

// A graphic to draw, with the screen rectangle it is clipped to (that of the scroll view it lies in).
struct UiDrawItem {
    Ref<Graphic> graphic;
    std::optional<Rect> clip;
};

// Runs the UI in the UiInput phase: lays out scroll contents, hands pointer presses and releases to
// buttons, sliders and scroll views, and tints buttons. It reads the pointer and never consumes it.
// Canvases and input groups join it on creation.
class UiSystem : public FrameSystem {
public:
    explicit UiSystem(World&) {}
    FramePhase Phase() const override { return FramePhase::UiInput; }
    void Step() override;

    void Register(Canvas& canvas);
    void Register(InputGroup& group);
    // False when a switched-off input group that has joined sits on the component's object or an ancestor.
    bool AllowsInput(const Component& component) const;
    // The active canvases in draw order: ascending sort order, equal orders in creation order.
    std::vector<Ref<Canvas>> Canvases() const;
    // The active graphics of a canvas in draw order: parents before children, siblings in order.
    std::vector<UiDrawItem> DrawList(const Canvas& canvas) const;
    // The topmost raycast-target graphic of the screen canvases at a screen point, or empty.
    Ref<Graphic> GraphicAt(glm::vec2 screenPoint) const;

private:
    // One step of the frame's layout pass: a scroll content to arrange or a button to tint.
    struct PrepareStep {
        Ref<ScrollContent> content;
        Ref<Button> button;
    };
    // A scroll view's clip: the viewport that clips below it, inside the clip of the enclosing one (-1:
    // none).
    struct ClipStep {
        Ref<RectangleTransform> viewport;
        int enclosing;
    };
    struct DrawStep {
        Ref<Graphic> graphic;
        int clip;
    };
    // What a canvas's hierarchy holds for the UI, walked once and kept until the hierarchy changes.
    struct CanvasEntry {
        Ref<Canvas> canvas;
        std::uint32_t version = 0;
        bool walked = false;
        std::vector<PrepareStep> prepare;  // children before parents, as layout needs
        std::vector<ClipStep> clips;
        std::vector<DrawStep> draws;  // parents before children, siblings in order
    };

    void ActiveCanvases(std::vector<Ref<Canvas>>& active) const;
    const CanvasEntry& Walked(const Canvas& canvas) const;
    static const CanvasEntry& Current(CanvasEntry& entry);
    static void Walk(CanvasEntry& entry, const Transform& root);
    void Press(glm::vec2 point);
    void Release(glm::vec2 point);
    void Drag(glm::vec2 point);

    mutable std::vector<CanvasEntry> _canvases;
    mutable CanvasEntry _unregistered;
    std::vector<Ref<InputGroup>> _inputGroups;
    mutable std::vector<std::optional<Rect>> _clipRects;
    Ref<Button> _pressedButton;
    Ref<Slider> _draggedSlider;
    Ref<ScrollContent> _draggedContent;
    glm::vec2 _lastPoint{0};
};

}  // namespace Platform
