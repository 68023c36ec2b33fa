// A person's taps: a reaction delay within the profile's range, meant taps dropped once not needed, the
// three kinds of mistakes at the profile's share, and the same taps from the same seed.
#include <gtest/gtest.h>

#include <vector>

#include "app/HumanReflexes.h"

namespace {

constexpr double Step = 1.0 / 60;

PlayerProfile Person(float mistakeShare) {
    PlayerProfile profile = PlayerProfile::Human(0.5f);
    profile.MistakeShare = mistakeShare;
    return profile;
}

struct Tap {
    double afterDecision;  // seconds from the moment gate 0 went to the wrong side
    std::size_t gate;
    bool wanted;  // gate 0 while it was on the wrong side
};

// `decisions` times over: gate 0 goes to the wrong side, the person taps, and for a second after gate 0
// is put right any further tap is recorded too.
std::vector<Tap> Play(const PlayerProfile& profile, std::uint32_t seed, std::size_t gates, int decisions) {
    HumanReflexes reflexes(profile, seed);
    std::vector<Tap> taps;
    double now = 0;
    for (int i = 0; i < decisions; ++i) {
        double start = now;
        std::vector<bool> wrongSide(gates, false);
        wrongSide[0] = true;
        for (; now < start + 3; now += Step) {
            auto gate = reflexes.Due(wrongSide, now);
            if (!gate) continue;
            reflexes.Tapped(now);
            taps.push_back({now - start, *gate, *gate == 0 && wrongSide[0]});
            if (*gate == 0)
                wrongSide[0] = false;
            else
                wrongSide[*gate] = !wrongSide[*gate];
            if (!wrongSide[0] && std::none_of(wrongSide.begin(), wrongSide.end(), [](bool b) { return b; }))
                break;
        }
        for (double end = now + 1; now < end; now += Step) {
            std::vector<bool> right(gates, false);
            if (reflexes.Due(right, now)) {
                reflexes.Tapped(now);
                taps.push_back({now - start, 0, false});
            }
        }
    }
    return taps;
}

TEST(HumanReflexesTest, WithoutMistakesEveryTapComesWithinTheReactionRange) {
    PlayerProfile profile = Person(0);
    auto taps = Play(profile, 5, 1, 200);
    ASSERT_EQ(taps.size(), 200u);
    double earliest = 10, latest = 0;
    for (const auto& tap : taps) {
        EXPECT_TRUE(tap.wanted);
        earliest = std::min(earliest, tap.afterDecision);
        latest = std::max(latest, tap.afterDecision);
    }
    EXPECT_GE(earliest, profile.ReactionMin - 1e-9);
    EXPECT_LE(latest, profile.ReactionMax + Step);
    EXPECT_GT(latest - earliest, (profile.ReactionMax - profile.ReactionMin) / 2)
        << "the delay is drawn, not fixed";
}

TEST(HumanReflexesTest, AMeantTapIsHeldBackOnceTheGateNoLongerNeedsIt) {
    HumanReflexes reflexes(Person(0), 1);
    EXPECT_FALSE(reflexes.Due({true}, 0));
    EXPECT_FALSE(reflexes.Due({false}, 0.1));
    for (double now = 0.1; now < 2; now += Step) EXPECT_FALSE(reflexes.Due({false}, now)) << now;
}

TEST(HumanReflexesTest, MistakesAreLateUndoneTapsOrTheOtherGate) {
    PlayerProfile profile = Person(1);
    int late = 0, undone = 0, otherGate = 0;
    for (const auto& tap : Play(profile, 9, 2, 300)) {
        if (tap.gate == 1)
            ++otherGate;
        else if (!tap.wanted)
            ++undone;
        else if (tap.afterDecision > profile.ReactionMax + Step)
            ++late;
    }
    EXPECT_GT(late, 50);
    EXPECT_GT(undone, 50);
    EXPECT_GT(otherGate, 50);

    int singleGateOther = 0;
    for (const auto& tap : Play(profile, 9, 1, 100)) singleGateOther += tap.gate != 0;
    EXPECT_EQ(singleGateOther, 0) << "with one gate there is no other to hit";
}

TEST(HumanReflexesTest, TheMistakeShareIsKeptAndTheSeedDecidesTheTaps) {
    auto few = Play(Person(0.1f), 3, 2, 400);
    int mistaken = 0;
    for (const auto& tap : few) mistaken += !tap.wanted || tap.afterDecision > Person(0).ReactionMax + Step;
    EXPECT_GT(mistaken, 400 * 0.05);
    EXPECT_LT(mistaken, 400 * 0.2);

    auto again = Play(Person(0.1f), 3, 2, 400);
    auto other = Play(Person(0.1f), 4, 2, 400);
    auto same = [](const std::vector<Tap>& a, const std::vector<Tap>& b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](const Tap& x, const Tap& y) {
                   return x.afterDecision == y.afterDecision && x.gate == y.gate;
               });
    };
    EXPECT_TRUE(same(few, again));
    EXPECT_FALSE(same(few, other));
}

}  // namespace
