#pragma once

namespace Platform {

// A rectangle in screen pixels: its bottom-left corner, width and height.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool operator==(const ScreenRect&) const = default;
};

}  // namespace Platform
