#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/PlayerProfile.h"
#include "platform/random/SeededRandom.h"

// Between what a person means to do with the gates and their taps: each tap comes a reaction delay after
// the decision, and a share of them go wrong: late, undone again too early, or on the other gate. One
// tap is in the making at a time, as with one finger. Seeded: the same seed makes the same mistakes.
class HumanReflexes {
public:
    HumanReflexes(const PlayerProfile& profile, std::uint32_t seed) : _profile(profile), _random(seed) {}

    // The gate to tap now, if any. `wrongSide[i]` says whether gate i is not the way the person wants it;
    // `now` is real time in seconds (a person keeps reacting while a hint holds the game).
    std::optional<std::size_t> Due(const std::vector<bool>& wrongSide, double now);
    // The tap that Due asked for was made.
    void Tapped(double now);

private:
    enum class Mistake { None, Late, UndoneEarly, OtherGate };
    struct Pending {
        std::size_t gate;
        double due;
        bool forced;     // a mistaken tap is made whether or not the gate still needs it
        bool undoAfter;  // the person taps the same gate again right after
    };

    void Decide(std::size_t gate, std::size_t gateCount, double now);
    double ReactionDelay();
    Mistake DrawMistake(std::size_t gateCount);

    PlayerProfile _profile;
    Platform::SeededRandom _random;
    std::optional<Pending> _pending;
};
