#pragma once

#include "platform/data/FieldRange.h"

// The ranges of what the feedback of the screens and the camera takes from data.
struct FeedbackRanges {
    // Seconds of a feedback animation: 0 shows its end at once; past this it would outlast what it shows.
    static constexpr Platform::FieldRange<float> AnimationSeconds{0.0f, 10.0f};
};
