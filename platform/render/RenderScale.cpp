/*
 * Reads a flag from the page's Module object in browser builds; elsewhere the answer is constantly
 * false.
 */
#include "platform/render/RenderScale.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
EM_JS(int, PageRenderScaleCapped, (), { return Module.gateholdRenderScaleCapped ? 1 : 0; });
}  // namespace

bool Platform::RenderScale::Capped() {
    return PageRenderScaleCapped() != 0;
}
#else
bool Platform::RenderScale::Capped() {
    return false;
}
#endif
