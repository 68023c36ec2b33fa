#include "platform/random/GlobalRandom.h"

#include <random>

namespace Platform {
namespace {
struct State {
    SeededRandom generator{1};
    std::uint32_t seed = 1;
    std::uint32_t generatorsMade = 0;
    bool seedGiven = false;
};
State& Global() {
    static State state;
    return state;
}
SeededRandom& Generator() {
    return Global().generator;
}
}  // namespace

void GlobalRandom::Seed(std::uint32_t seed) {
    auto& state = Global();
    state.generator = SeededRandom(seed);
    state.seed = seed;
    state.generatorsMade = 0;
}
void GlobalRandom::SetSeedGiven(bool given) {
    Global().seedGiven = given;
}
bool GlobalRandom::SeedGiven() {
    return Global().seedGiven;
}

// The seeds of the new generators follow from the global seed and their number, not from global draws,
// so that making one leaves the global sequence as it was, with or without a given seed.
SeededRandom GlobalRandom::NewGenerator() {
    auto& state = Global();
    if (!state.seedGiven) return SeededRandom(std::random_device{}());
    std::seed_seq sequence{state.seed, ++state.generatorsMade};
    std::uint32_t seed = 0;
    sequence.generate(&seed, &seed + 1);
    return SeededRandom(seed);
}
int GlobalRandom::Range(int minInclusive, int maxExclusive) {
    return Generator().Next(minInclusive, maxExclusive);
}
float GlobalRandom::Range(float min, float max) {
    return Generator().Range(min, max);
}
float GlobalRandom::Value() {
    return Generator().Range(0.0f, 1.0f);
}

}  // namespace Platform
