#pragma once

namespace Platform {

// How a looping tween starts its next pass: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

}  // namespace Platform
