/*
 * Turns anchors, pivot and size delta into a rectangle and writes the resulting position into the
 * object's transform. Queries are const yet lay out on demand through mutable state: LocalRect
 * runs Layout, which takes in outside moves and then handles a screen canvas, a free-standing
 * element or a child of another element. The child case asks the parent for its LocalRect first,
 * so one query lays out the chain of ancestors from the top down.
 */
#include "platform/ui/RectangleTransform.h"

#include <algorithm>

#include "platform/input/ScreenInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

namespace Platform {

namespace {

// The pivot lands on the origin: size (200, 100) with pivot (0.5, 0) gives x -100, y 0.
Rect AroundPivot(glm::vec2 size, glm::vec2 pivot) {
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

}  // namespace

glm::vec2 RectangleTransform::AnchoredPosition() const {
    Absorb();
    return _anchoredPosition;
}

// Marking the transform's current x and y as written leaves Absorb nothing to add when Layout
// calls it.
void RectangleTransform::SetAnchoredPosition(glm::vec2 position) {
    // An explicit position wins over an outside move of the transform not yet taken in.
    _writtenPosition = glm::vec2(Transform().LocalPosition());
    _anchoredPosition = position;
    // Before the first placement the value is only stored; Place reads it later.
    if (_laidOut) Layout();
}

Rect RectangleTransform::LocalRect() const {
    Layout();
    return _localRect;
}

Rect RectangleTransform::WorldRect() const {
    // Must come before LocalToWorld, since layout may write the transform that the matrix is built
    // from.
    Rect local = LocalRect();
    glm::mat4 toWorld = Transform().LocalToWorld();
    glm::vec2 min(std::numeric_limits<float>::max());
    glm::vec2 max(std::numeric_limits<float>::lowest());
    // Under rotation any corner can be the outermost: a 2 x 2 square turned by 45 degrees has
    // bounds about 2.83 wide.
    for (glm::vec2 corner : {local.Min(), local.Max(), glm::vec2(local.x, local.y + local.height),
                             glm::vec2(local.x + local.width, local.y)}) {
        glm::vec2 world(toWorld * glm::vec4(corner, 0, 1));
        min = glm::min(min, world);
        max = glm::max(max, world);
    }
    return Rect::FromMinMax(min, max);
}

Ref<Canvas> RectangleTransform::OwnerCanvas() const {
    return FindInParents<Canvas>();
}

const RectangleTransform::Links& RectangleTransform::Linked() const {
    auto parent = Transform().Parent();
    std::uint32_t version = Transform().SubtreeVersion();
    std::uint32_t parentVersion = parent ? parent->SubtreeVersion() : 0;
    // The found flag forces the first search, when the zero versions could match by chance.
    if (!_links.found || version != _links.version || parent.Get() != _links.parentTransform.Get() ||
        parentVersion != _links.parentVersion) {
        _links = {parent,
                  version,
                  parentVersion,
                  true,
                  Get<Canvas>(),
                  Get<CanvasScaler>(),
                  parent ? parent->Object().Get<RectangleTransform>() : Ref<RectangleTransform>()};
    }
    return _links;
}

void RectangleTransform::Absorb() const {
    // Until Place has run, _writtenPosition holds no placement to compare with.
    if (!_laidOut) return;
    glm::vec2 current(Transform().LocalPosition());
    if (current == _writtenPosition) return;
    // If Place wrote (110, 50) and the transform is now at (115, 50), an anchored position of (10,
    // 0) becomes (15, 0).
    _anchoredPosition += current - _writtenPosition;
    _writtenPosition = current;
}

void RectangleTransform::Layout() const {
    Absorb();
    const Links& links = Linked();
    const Canvas* canvas = links.canvas.Get();
    if (canvas && canvas->IsScreenSpace()) {
        // The screen canvas covers the screen: centred on it, scaled from reference units to pixels.
        glm::vec2 screen = ScreenInfo::Size();
        const CanvasScaler* scaler = links.scaler.Get();
        float scale = scaler ? scaler->ScaleFactor(screen) : 1.0f;
        Transform().SetLocalPosition({screen / 2.0f, 0});
        Transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        Transform().SetLocalScale({scale, scale, 1});
        // Dividing by the scale makes the scaled rectangle cover the screen again: 1920 x 1080 at
        // scale 2 is 960 x 540 units.
        _localRect = AroundPivot(screen / scale, glm::vec2(0.5f));
        return;
    }
    const RectangleTransform* parent = links.parent.Get();
    if (canvas || !parent) {
        // A world-space canvas or a free-standing element: its transform places it, its size is its own.
        _localRect = AroundPivot(_sizeDelta, _pivot);
        return;
    }
    Place(parent->LocalRect());
}

void RectangleTransform::Place(const Rect& parent) const {
    glm::vec2 anchorMin = parent.Min() + parent.Size() * _anchorMin;
    glm::vec2 anchorMax = parent.Min() + parent.Size() * _anchorMax;
    glm::vec2 reference = anchorMin + (anchorMax - anchorMin) * _pivot;
    glm::vec2 position = reference + _anchoredPosition;
    Transform().SetLocalPosition({position, Transform().LocalPosition().z});
    _writtenPosition = position;
    _laidOut = true;
    // Anchors (0, 0) and (1, 1) in a 200 x 100 parent with size delta (-20, -20) give 180 x 80.
    _localRect = AroundPivot(anchorMax - anchorMin + _sizeDelta, _pivot);
}

void RectangleTransform::OnCreate() {
    if (!Get<Canvas>()) Layout();
}

void RectangleTransform::Reflect(Fields& fields) {
    fields.Add("anchorMin", _anchorMin);
    fields.Add("anchorMax", _anchorMax);
    fields.Add("pivot", _pivot);
    fields.Add("anchoredPosition", _anchoredPosition);
    fields.Add("sizeDelta", _sizeDelta);
}

}  // namespace Platform
