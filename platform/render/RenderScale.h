#pragma once

namespace Platform {

// Whether the screen is drawn at fewer pixels than it shows: the page caps its drawing buffer (a setting
// of the page, about 1.5 million pixels) and lets the browser scale it up to a phone's density. Such a
// frame is not multisampled on top: the density hides the edges, and four samples a pixel would spend
// again what the cap saves. Natively a window is drawn at its own size: never.
class RenderScale {
public:
    static bool Capped();
};

}  // namespace Platform
