#pragma once

#include <array>
#include <limits>
#include <optional>
#include <string_view>

// How a player of the tools sees the gates and taps them: the perfect bot, a person of some skill, or a
// blind random tapper. A person sees a soldier only once it is within their sight of its gate, taps a
// reaction delay after deciding to, and gets a share of their taps wrong.
struct PlayerProfile {
    float SightDistance = std::numeric_limits<float>::infinity();  // metres before a gate
    float ReactionMin = 0;  // seconds from deciding on a tap to making it
    float ReactionMax = 0;
    float MistakeShare = 0;       // of the taps: late, undone too early, or on the other gate
    float RandomTapInterval = 0;  // above 0: blind taps on any gate, this many seconds apart on average

    static PlayerProfile Bot() { return {}; }
    // From 0 (a novice) to 1 (an expert).
    static PlayerProfile Human(float skill);
    static PlayerProfile Random();
    // One of ProfileNames; empty for another name.
    static std::optional<PlayerProfile> Named(std::string_view name);

    static constexpr std::array<std::string_view, 5> ProfileNames{"bot", "novice", "average", "expert",
                                                                  "random"};

    bool Reacts() const { return ReactionMax > 0; }
};
