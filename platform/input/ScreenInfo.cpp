/*
 * Keeps one screen size and optional safe area for the whole process, not per world, and changes
 * them through the setters only when the value is new and InputLog admits it.
 */
#include "platform/input/ScreenInfo.h"

#include <optional>

#include "platform/input/InputLog.h"

namespace Platform {
namespace {
constexpr glm::vec2 DefaultSize{540, 960};
glm::vec2 size = DefaultSize;
std::optional<ScreenRect> safeArea;
}  // namespace

glm::vec2 ScreenInfo::Size() {
    return size;
}
void ScreenInfo::SetSize(glm::vec2 pixels) {
    if (pixels == size || !InputLog::Admit(InputEvent::At(InputEvent::Kind::Size, pixels))) return;
    size = pixels;
}

ScreenRect ScreenInfo::SafeArea() {
    // Worked out on each call, so an unset area follows the size: after SetSize({1080, 1920}) it
    // is {0, 0, 1080, 1920}.
    return safeArea.value_or(ScreenRect{0, 0, size.x, size.y});
}
void ScreenInfo::SetSafeArea(ScreenRect area) {
    // An empty optional equals no rectangle, so a first area matching the whole screen is still
    // logged and stored.
    if (area == safeArea || !InputLog::Admit(InputEvent::SafeAreaOf(area))) return;
    safeArea = area;
}

void ScreenInfo::Reset() {
    size = DefaultSize;
    safeArea.reset();
}

}  // namespace Platform
