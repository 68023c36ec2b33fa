#include "app/PlayerProfile.h"

#include <algorithm>
#include <glm/common.hpp>

namespace {
// The skills of the named people: the ends of the scale and its middle.
constexpr float NoviceSkill = 0;
constexpr float AverageSkill = 0.5f;
constexpr float ExpertSkill = 1;
}  // namespace

// A novice notices soldiers 25 m out (about a second at the campaign's speeds) and reacts in 0.35 to
// 0.5 s; an expert watches 45 m out and reacts in 0.2 to 0.35 s. Mistakes fall from one tap in eight to
// one in fifty.
PlayerProfile PlayerProfile::Human(float skill) {
    float s = std::clamp(skill, 0.0f, 1.0f);
    PlayerProfile profile;
    profile.SightDistance = glm::mix(25.0f, 45.0f, s);
    profile.ReactionMin = glm::mix(0.35f, 0.2f, s);
    profile.ReactionMax = glm::mix(0.5f, 0.35f, s);
    profile.MistakeShare = glm::mix(0.12f, 0.02f, s);
    return profile;
}

// About one tap a second, on no particular soldier's account.
PlayerProfile PlayerProfile::Random() {
    PlayerProfile profile;
    profile.RandomTapInterval = 1.0f;
    return profile;
}

std::optional<PlayerProfile> PlayerProfile::Named(std::string_view name) {
    if (name == "bot") return Bot();
    if (name == "novice") return Human(NoviceSkill);
    if (name == "average") return Human(AverageSkill);
    if (name == "expert") return Human(ExpertSkill);
    if (name == "random") return Random();
    return std::nullopt;
}
