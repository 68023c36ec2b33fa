#pragma once

#include <vector>

namespace Platform {

// A sound ready to mix: mono samples from -1 to 1 at the mixer's rate.
struct Sound {
    static constexpr int SampleRate = 44100;

    std::vector<float> samples;

    float Seconds() const { return static_cast<float>(samples.size()) / SampleRate; }
};

}  // namespace Platform
