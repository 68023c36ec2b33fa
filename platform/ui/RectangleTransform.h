#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/ui/Rect.h"

namespace Platform {

class Canvas;
class CanvasScaler;

// The layout of a UI element, beside its object's Transform. Anchors are fractions of the parent's
// rectangle (anchorMin lower left, anchorMax upper right); the element's size is the span between its
// anchors plus sizeDelta; pivot is the fraction of the element that sits at anchoredPosition, measured from
// the point between the anchors that the pivot picks. Laying out writes the transform's local x and y (z is
// left alone), so world positions of screen elements are screen pixels; a move of the transform made by
// code or an animation is taken into anchoredPosition on the next layout. On the first layout, on
// creation, anchoredPosition wins over the transform's position. Elements lay out on demand, whenever one of
// the queries below is asked, so results are current without a frame step. Fields: "anchorMin", "anchorMax",
// "pivot", "anchoredPosition", "sizeDelta".
class RectangleTransform : public Component {
public:
    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 anchor) { _anchorMin = anchor; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 anchor) { _anchorMax = anchor; }
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot) { _pivot = pivot; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 size) { _sizeDelta = size; }
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);

    // The rectangle in the element's own space (the pivot at the origin), after layout.
    Rect LocalRect() const;
    // The bounds of the element's corners in world space: screen pixels (origin lower left) for screen
    // canvases, the canvas plane's x and y for world-space ones.
    Rect WorldRect() const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const { return WorldRect().Contains(screenPoint); }
    // The canvas at the root of this element's hierarchy, or empty.
    Ref<Canvas> OwnerCanvas() const;

    void Reflect(Fields& fields) override;
    // Lays out at once, so that the transform is in place before anyone reads it (a canvas waits until its
    // render mode is known: code sets it after adding the canvas).
    void OnCreate() override;

private:
    // What a layout reads besides numbers: the canvas and scaler on its own object and the element of its
    // parent. Objects only ever gain components, so they are looked for again only when the object's
    // subtree, its parent or the parent's subtree has changed: every query lays out up to the canvas.
    struct Links {
        Ref<Platform::Transform> parentTransform;
        std::uint32_t version = 0;
        std::uint32_t parentVersion = 0;
        bool found = false;
        Ref<Canvas> canvas;
        Ref<CanvasScaler> scaler;
        Ref<RectangleTransform> parent;
    };
    const Links& Linked() const;
    void Absorb() const;
    void Layout() const;
    void Place(const Rect& parent) const;

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100};
    // Layout state: the anchored position is the truth; the transform's x, y are derived from it.
    mutable glm::vec2 _anchoredPosition{0};
    mutable glm::vec2 _writtenPosition{0};
    mutable bool _laidOut = false;
    mutable Rect _localRect;
    mutable Links _links;
};

}  // namespace Platform
