#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "bench/floor/crowd/FloorClip.h"

// What the floor knows of a soldier, read from the game's assets: its trigger sphere and its animation
// controller's clips and base-layer states, with the transitions on the float parameter that its
// movement drives ("run"). The trigger transitions (the attack) never fire for a running soldier.
struct FloorSoldierKind {
    struct Transition {
        int to;
        bool above;  // taken when the parameter is above the threshold; else when it is below
        float threshold;
    };
    struct State {
        int clip;
        float speed;
        bool loop;
        std::vector<Transition> transitions;
    };

    glm::vec3 sphereCenter{0};
    float sphereRadius = 0;
    FloorClip::Slots slots;
    std::vector<FloorClip> clips;
    std::vector<State> states;
    int firstState = 0;

    // The kind of `soldierTemplate` (e.g. "templates/ally.json") in the assets folder `assets`; throws on
    // data that is not a soldier's.
    static FloorSoldierKind Load(const std::filesystem::path& assets, const std::string& soldierTemplate);
};
