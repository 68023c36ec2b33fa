#pragma once

#include <optional>
#include <vector>

#include "app/GateTargets.h"
#include "app/HumanReflexes.h"
#include "app/PlayerProfile.h"
#include "platform/core/Ref.h"
#include "platform/random/SeededRandom.h"

class Gate;
class ScreenFinger;
namespace Platform {
class Component;
class SphereCollider;
}  // namespace Platform

// The --autoplay player. Before every frame it looks at the match the way a player looks at the screen,
// and taps where a player would: start at the menu, next level or retry on a result, the gate that a
// tutorial hint asks for, and each gate shut before an enemy reaches it and open before an ally does.
// The profile makes it a person instead (only the soldiers within sight, a reaction delay, mistakes) or
// a blind random tapper; the seed draws what such a player does.
class Autoplay {
public:
    Autoplay(ScreenFinger& finger, GateTargets targets, const PlayerProfile& profile = PlayerProfile::Bot(),
             std::uint32_t seed = 1);

    void BeforeFrame();

private:
    struct GatePlan {
        Platform::Ref<Gate> gate;
        glm::vec3 centre{0};
        std::optional<bool> open;  // what the gate should be; empty while nothing asks for a change
        bool hinted = false;       // a tutorial hint asks for it: it goes first
        float doorHalfThickness = 0;
        float doorSeconds = 0;  // the doors' opening, as the gate's controller plays it
    };

    void WorkGates();
    // The level's gates, found again only when the scene that held them is gone.
    const std::vector<GatePlan>& LevelGates();
    void PlanForSoldiers(std::vector<GatePlan>& plans) const;
    void PlanForHint(std::vector<GatePlan>& plans) const;
    void TapFirstWrong(const std::vector<GatePlan>& plans);
    void TapAsPerson(const std::vector<GatePlan>& plans);
    void TapAtRandom(const std::vector<GatePlan>& plans);
    bool TapGate(const Gate& gate);
    float ContactReach(const Platform::Ref<Platform::Component>& soldier, float doorHalfThickness) const;

    ScreenFinger& _finger;
    GateTargets _targets;
    PlayerProfile _profile;
    std::optional<HumanReflexes> _reflexes;  // a person's
    Platform::SeededRandom _random;          // the random tapper's
    std::optional<double> _nextRandomTap;
    std::vector<GatePlan> _gates;
    // The trigger sphere of the soldier asked about last.
    mutable struct {
        Platform::Ref<Platform::Component> soldier;
        Platform::Ref<Platform::SphereCollider> body;
    } _bodyOf;
};
