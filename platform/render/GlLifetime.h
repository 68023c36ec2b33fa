#pragma once

#include <cstdint>

#include "platform/window/GraphicsContext.h"

namespace Platform {

// The context a graphics resource was made in: it may be freed only while that context is still current.
struct GlLifetime {
    std::uint64_t context = GraphicsContext::Current();
    bool Deletable() const { return context != 0 && context == GraphicsContext::Current(); }
};

}  // namespace Platform
