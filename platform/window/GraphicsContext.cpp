/*
 * Numbers contexts from a counter that the end of a context leaves alone, so numbers are not
 * reused.
 */
#include "platform/window/GraphicsContext.h"

namespace Platform {

namespace {
std::uint64_t current = 0;
std::uint64_t made = 0;
}  // namespace

std::uint64_t GraphicsContext::Current() {
    return current;
}
void GraphicsContext::Began() {
    current = ++made;
}
void GraphicsContext::Ended() {
    current = 0;
}

}  // namespace Platform
