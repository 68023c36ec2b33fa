#pragma once

#include <span>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/data/Fields.h"

namespace Platform {

// Where a canvas draws: over the whole screen in pixels, or as a flat panel in the 3D scene placed by its
// transform (hit-point bars above units).
enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

inline constexpr EnumName<CanvasRenderMode> CanvasRenderModeNames[] = {
    {CanvasRenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
    {CanvasRenderMode::WorldSpace, "WorldSpace"},
};
inline std::span<const EnumName<CanvasRenderMode>> EnumNames(CanvasRenderMode) {
    return CanvasRenderModeNames;
}

// The root of a UI hierarchy. Screen canvases are drawn over the 3D scene in ascending sort order (equal
// orders in creation order), world-space canvases with the scene. A canvas is always a root of the layout:
// its object gets a RectangleTransform if it has none. Fields: "sortOrder", "renderMode".
class Canvas : public Component {
public:
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }
    CanvasRenderMode RenderMode() const { return _renderMode; }
    void SetRenderMode(CanvasRenderMode mode) { _renderMode = mode; }
    bool IsScreenSpace() const { return _renderMode == CanvasRenderMode::ScreenSpaceOverlay; }

    void Reflect(Fields& fields) override;
    void OnCreate() override;

private:
    int _sortOrder = 0;
    CanvasRenderMode _renderMode = CanvasRenderMode::ScreenSpaceOverlay;
};

}  // namespace Platform
