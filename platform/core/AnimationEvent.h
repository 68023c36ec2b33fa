#pragma once

#include <string>

namespace Platform {

// What an animation clip event hands to the operation it calls.
struct AnimationEvent {
    std::string stringParameter;
};

}  // namespace Platform
