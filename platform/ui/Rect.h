#pragma once

#include "platform/input/ScreenRect.h"

namespace Platform {

// The UI lays out in screen rectangles: one type with the input's, under the name the UI code uses.
using Rect = ScreenRect;

}  // namespace Platform
