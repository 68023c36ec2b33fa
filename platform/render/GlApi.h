#pragma once

// The OpenGL ES 3.0 functions. Natively libepoxy finds them in the driver; in the browser they are WebGL 2's,
// declared by the plain GLES3 headers.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
