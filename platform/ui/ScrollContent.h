#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace Platform {

// The content of a vertical scroll view: its active children are stacked from its top down, in order, each
// by its height plus "spacing", and its own height fits them. Its parent is the viewport: what lies outside
// the parent's rectangle is neither drawn nor pressed. The scroll offset is the content's anchored y (how
// far it is moved up); a drag inside the viewport moves it and is held within the content's range.
// Field: "spacing".
class ScrollContent : public Component {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    float ScrollOffset() const;
    void SetScrollOffset(float offset);

    // Restacks the children and fits the content's height to them.
    void Arrange() const;
    // Driven by the UI system: a drag of `delta` screen pixels.
    void DragBy(glm::vec2 delta);

    void Reflect(Fields& fields) override { fields.Add("spacing", _spacing); }

private:
    float _spacing = 0;
};

}  // namespace Platform
