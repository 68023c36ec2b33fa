// The page's render scale, for the linker (--js-library): SDL sizes the canvas's drawing buffer by the
// device pixel ratio that this function tells it, so the page can tell it a smaller one than the screen's
// (Module.gateholdPixelRatio, page.js) and let the browser scale the canvas up.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    if (Module.gateholdPixelRatio) return Module.gateholdPixelRatio();
    return (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0;
  },
});
