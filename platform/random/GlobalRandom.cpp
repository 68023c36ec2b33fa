#include "platform/random/GlobalRandom.h"

#include <limits>
#include <random>

namespace Platform {
namespace {
SeededRandom& Generator() {
    static SeededRandom generator(1);
    return generator;
}
bool& SeedWasGiven() {
    static bool given = false;
    return given;
}
}  // namespace

void GlobalRandom::Seed(std::uint32_t seed) { Generator() = SeededRandom(seed); }
void GlobalRandom::SetSeedGiven(bool given) { SeedWasGiven() = given; }
bool GlobalRandom::SeedGiven() { return SeedWasGiven(); }

SeededRandom GlobalRandom::NewGenerator() {
    if (SeedGiven()) return SeededRandom(static_cast<std::uint32_t>(Generator().Next(0, std::numeric_limits<int>::max())));
    return SeededRandom(std::random_device{}());
}
int GlobalRandom::Range(int minInclusive, int maxExclusive) { return Generator().Next(minInclusive, maxExclusive); }
float GlobalRandom::Range(float min, float max) { return Generator().Range(min, max); }
float GlobalRandom::Value() { return Generator().Range(0.0f, 1.0f); }

}  // namespace Platform
