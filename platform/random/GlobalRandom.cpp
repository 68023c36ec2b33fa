#include "platform/random/GlobalRandom.h"

#include "platform/random/SeededRandom.h"

namespace Platform {
namespace {
SeededRandom& Generator() {
    static SeededRandom generator(1);
    return generator;
}
}  // namespace

void GlobalRandom::Seed(std::uint32_t seed) { Generator() = SeededRandom(seed); }
int GlobalRandom::Range(int minInclusive, int maxExclusive) { return Generator().Next(minInclusive, maxExclusive); }
float GlobalRandom::Range(float min, float max) { return Generator().Range(min, max); }
float GlobalRandom::Value() { return Generator().Range(0.0f, 1.0f); }

}  // namespace Platform
