/*
 * Stacks the rows of a vertical scroll view and moves the stack under a drag. Arrange sizes the
 * content from its rows first, then lifts each row to a running top edge; DragBy uses that height
 * to limit the travel. Both move elements through their anchored position, so the next layout
 * keeps the result.
 */
#include "platform/ui/ScrollContent.h"

#include <algorithm>

#include "platform/ui/RectangleTransform.h"

namespace Platform {

namespace {

Ref<RectangleTransform> Viewport(const Component& content) {
    auto parent = content.Transform().Parent();
    return parent ? parent->Object().Get<RectangleTransform>() : Ref<RectangleTransform>();
}

// Moves an element vertically in its parent by `shift` layout units.
void Lift(RectangleTransform& element, float shift) {
    element.SetAnchoredPosition(element.AnchoredPosition() + glm::vec2(0, shift));
}

}  // namespace

float ScrollContent::ScrollOffset() const {
    auto content = Get<RectangleTransform>();
    return content ? content->AnchoredPosition().y : 0;
}

void ScrollContent::SetScrollOffset(float offset) {
    if (auto content = Get<RectangleTransform>())
        content->SetAnchoredPosition({content->AnchoredPosition().x, offset});
}

void ScrollContent::Arrange() const {
    auto content = Get<RectangleTransform>();
    if (!content) return;
    std::vector<RectangleTransform*> rows;
    float total = 0;
    for (auto& child : Transform().Children()) {
        auto row = child->Object().Get<RectangleTransform>();
        if (!row || !child->Object().ActiveSelf()) continue;
        // Spacing goes between rows only: heights 40 and 60 with spacing 10 total 110.
        total += row->LocalRect().height + (rows.empty() ? 0 : _spacing);
        rows.push_back(row.Get());
    }
    // The height beyond the span of the content's own anchors is what its size delta adds.
    float anchorSpan = content->LocalRect().height - content->SizeDelta().y;
    // With an anchor span of 300 and a total of 110, the delta becomes -190 and the content 110
    // high.
    content->SetSizeDelta({content->SizeDelta().x, total - anchorSpan});
    // Read again because the new height moves the top edge.
    Rect area = content->LocalRect();
    float top = area.y + area.height;
    for (RectangleTransform* row : rows) {
        Rect own = row->LocalRect();
        // Adding the row's own offset makes this work for any row pivot.
        float currentTop = row->Transform().LocalPosition().y + own.y + own.height;
        Lift(*row, top - currentTop);
        top -= own.height + _spacing;
    }
}

void ScrollContent::DragBy(glm::vec2 delta) {
    auto content = Get<RectangleTransform>();
    auto viewport = Viewport(*this);
    if (!content || !viewport) return;
    float scale = viewport->Transform().LossyScale().y;
    if (scale == 0) return;
    Rect view = viewport->LocalRect();
    Rect area = content->LocalRect();
    float viewTop = view.y + view.height;
    float top = content->Transform().LocalPosition().y + area.y + area.height;
    // The content's top may rise from the viewport's top until its bottom reaches the viewport's bottom.
    float highest = viewTop + std::max(0.0f, area.height - view.height);
    // A 500-unit content in a 300-unit view with its top at 150 may have its own top from 150 to
    // 350. A shorter content stays pinned to the view's top. Dividing by the scale turns 30 pixels
    // at scale 2 into 15 units.
    float target = std::clamp(top + delta.y / scale, viewTop, highest);
    Lift(*content, target - top);
}

}  // namespace Platform
