#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "bench/match/field/AssetsWithLevel.h"

class Application;

// A running match with `soldiers` more on the field: half allies, half enemies, in a grid facing the gate
// and running at a level's speed, far enough up the field that nothing touches in the measured frames.
class MatchField {
public:
    // Where the `index`th of `soldiers` stands and which way it faces; every other one is an enemy.
    struct Place {
        glm::vec3 position;
        glm::quat rotation;
        bool ally;
    };
    static constexpr float Speed = 20;
    // The match's fixed step.
    static constexpr float FrameTime = 1.0f / 60.0f;
    static Place PlaceOf(int index, int soldiers);

    // Starts the game on a copy of the assets, plays into the match and fills the field, then plays the
    // frames after which the frame settles (the soldiers' starts and their blend into running).
    explicit MatchField(int soldiers);
    ~MatchField();
    MatchField(const MatchField&) = delete;
    MatchField& operator=(const MatchField&) = delete;

    // Empty once the match runs; otherwise what went wrong.
    const std::string& Error() const { return _error; }
    void Frame();
    // Whether every soldier put on the field is still on it.
    bool Intact() const;

private:
    AssetsWithLevel _copy;
    std::unique_ptr<Application> _application;
    int _soldiers;
    std::string _error;
};
