/*
 * Makes the notice the first time writes are held, then only switches that same object on and off.
 */
#include "app/StoreNotice.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/TextLabel.h"

using namespace Platform;

void StoreNotice::Show(bool unsaved) {
    if (unsaved && !_notice) Make();
    // Acts on a change only, so repeated calls with the same state leave the object alone.
    if (_notice && _notice->ActiveSelf() != unsaved) _notice->SetActive(unsaved);
}

void StoreNotice::Make() {
    SceneObject& root = _world.CreateObject("StoreNotice");
    root.KeepAcrossLoads();
    auto& canvas = root.Add<Canvas>();
    canvas.SetRenderMode(CanvasRenderMode::ScreenSpaceOverlay);
    canvas.SetSortOrder(1000);
    SceneObject& line = _world.CreateObject("StoreNoticeText");
    line.Transform().SetParent(root.TransformRef(), false);
    auto& layout = line.Add<RectangleTransform>();
    // Anchored to both top corners, so a width delta of 0 spans the parent; 40 high and 8 down, it
    // covers 8 to 48 below the edge.
    layout.SetAnchorMin({0, 1});
    layout.SetAnchorMax({1, 1});
    layout.SetPivot({0.5f, 1});
    layout.SetSizeDelta({0, 40});
    layout.SetAnchoredPosition({0, -8});
    auto& label = line.Add<TextLabel>();
    label.SetText(Text);
    label.SetFontSize(20);
    label.SetColor({1, 0.85f, 0.3f, 1});
    _notice = root.Self();
}
