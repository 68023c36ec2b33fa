#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <random>

#include "platform/core/Clock.h"
#include "platform/core/ComponentTypes.h"
#include "platform/data/DataResolver.h"
#include "platform/data/ObjectFile.h"
#include "platform/nav/NavModule.h"
#include "platform/nav/NavigationAgent.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

constexpr float Step = 0.02f;

class NavigationAgentTest : public Testing::WorldTest {
protected:
    NavigationAgent& Agent(glm::vec3 at, float speed = 5.0f) {
        SceneObject& object = Create("Soldier");
        object.Transform().SetPosition(at);
        auto& agent = object.Add<NavigationAgent>();
        agent.SetSpeed(speed);
        return agent;
    }
    void Steps(int count) { world.StepFrames(count, Step); }
    template <class Test>
    bool StepsUntil(Test done, int limit = 5000) {
        for (int i = 0; i < limit && !done(); ++i) Steps(1);
        return done();
    }
    static float GroundDistance(glm::vec3 a, glm::vec3 b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }
};

// The agent brakes into its stopping distance and stays there; it never walks faster than Speed, and
// its height is its own whatever the destination's.
TEST_F(NavigationAgentTest, WalksToTheDestinationAndStopsWithinTheStoppingDistance) {
    for (float stopping : {0.0f, 1.5f, 3.9f}) {
        SCOPED_TRACE(stopping);
        auto& agent = Agent({0, 2, 0});
        agent.SetStoppingDistance(stopping);
        glm::vec3 destination{12, -5, 9};  // 15 away on the ground
        agent.SetDestination(destination);

        glm::vec3 last = agent.Transform().Position();
        float fastest = 0;
        ASSERT_TRUE(StepsUntil([&] {
            glm::vec3 now = agent.Transform().Position();
            fastest = std::max(fastest, glm::length(now - last) / Step);
            last = now;
            return agent.DesiredVelocity() == glm::vec3(0);
        }));
        EXPECT_LE(fastest, 5.0f + 1e-3f);
        EXPECT_NEAR(fastest, 5.0f, 1e-3f);  // it did reach top speed on the way
        EXPECT_LE(agent.RemainingDistance(), stopping + 1e-3f);
        EXPECT_GE(agent.RemainingDistance(), stopping - 1e-3f);  // no further than needed
        EXPECT_FLOAT_EQ(agent.Transform().Position().y, 2.0f);

        glm::vec3 arrived = agent.Transform().Position();
        Steps(30);
        EXPECT_EQ(agent.Transform().Position(), arrived);
        EXPECT_EQ(agent.Velocity(), glm::vec3(0));
        agent.Object().SetActive(false);  // out of the way of the next case
    }
}

TEST_F(NavigationAgentTest, SpeedsUpAndBrakesAtItsAcceleration) {
    auto& agent = Agent({0, 0, 0});
    agent.SetAcceleration(10);
    agent.SetDestination({20, 0, 0});
    Steps(1);
    EXPECT_NEAR(glm::length(agent.Velocity()), 10 * Step, 1e-4f);
    Steps(10);
    EXPECT_NEAR(glm::length(agent.Velocity()), 11 * 10 * Step, 1e-4f);

    // From top speed 5, braking at 10 takes 1.25 units: at 1 unit from the stop it is already slower.
    ASSERT_TRUE(StepsUntil([&] { return agent.RemainingDistance() < 1.0f; }));
    EXPECT_LT(glm::length(agent.Velocity()), 5.0f);
    EXPECT_GT(glm::length(agent.Velocity()), 3.0f);
}

// A destination set during OnFrame shows in DesiredVelocity before the agents step.
TEST_F(NavigationAgentTest, DesiredVelocityFollowsTheDestinationAtOnce) {
    auto& agent = Agent({1, 0, 1}, 4.0f);
    agent.SetAcceleration(1000);                       // no braking ramp in the way at this distance
    EXPECT_EQ(agent.DesiredVelocity(), glm::vec3(0));  // no destination yet
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    agent.SetDestination({1, 7, -9});
    EXPECT_TRUE(glm::all(glm::epsilonEqual(agent.DesiredVelocity(), glm::vec3(0, 0, -4), 1e-5f)));
    EXPECT_FLOAT_EQ(agent.RemainingDistance(), 10.0f);
}

TEST_F(NavigationAgentTest, StandsStillWhenDisabledInactiveOrPaused) {
    struct Case {
        const char* name;
        std::function<void(NavigationAgent&)> hold;
    };
    const Case cases[] = {
        {"disabled", [](NavigationAgent& agent) { agent.SetEnabled(false); }},
        {"inactive", [](NavigationAgent& agent) { agent.Object().SetActive(false); }},
        {"paused", [](NavigationAgent&) { Clock::SetTimeScale(0); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto& agent = Agent({0, 0, 0});
        auto& neighbour = Agent({0.2f, 0, 0});  // overlapping: would push it if either stepped
        neighbour.SetEnabled(false);
        agent.SetDestination({10, 0, 10});
        test.hold(agent);
        Steps(20);
        EXPECT_EQ(agent.Transform().Position(), glm::vec3(0));
        EXPECT_EQ(neighbour.Transform().Position(), glm::vec3(0.2f, 0, 0));
        agent.Object().SetActive(false);
        Clock::SetTimeScale(1);
    }
}

TEST_F(NavigationAgentTest, DisabledMidWalkStopsAtOnceAndStartsAgainFromRest) {
    auto& agent = Agent({0, 0, 0});
    agent.SetDestination({0, 0, 30});
    Steps(50);
    agent.SetEnabled(false);
    EXPECT_EQ(agent.DesiredVelocity(), glm::vec3(0));
    EXPECT_EQ(agent.Velocity(), glm::vec3(0));
    glm::vec3 stopped = agent.Transform().Position();
    Steps(10);
    EXPECT_EQ(agent.Transform().Position(), stopped);

    agent.SetEnabled(true);
    Steps(1);
    EXPECT_NEAR(glm::length(agent.Velocity()), agent.Acceleration() * Step, 1e-4f);
}

// Facing +z, sent along +x: it turns at its angular speed, then faces its way.
TEST_F(NavigationAgentTest, TurnsTowardItsWayAtItsAngularSpeed) {
    auto& agent = Agent({0, 0, 0});
    agent.SetAngularSpeed(90);
    agent.SetDestination({50, 0, 0});
    Steps(1);
    float turned = glm::degrees(std::acos(glm::dot(agent.Transform().Forward(), glm::vec3(0, 0, 1))));
    EXPECT_NEAR(turned, 90 * Step, 1e-2f);
    EXPECT_GT(agent.Transform().Forward().x, 0);  // toward the way, not away from it

    Steps(60);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(agent.Transform().Forward(), glm::vec3(1, 0, 0), 1e-4f)));
}

// With no limit to speak of on its turn, one step faces the agent along its way whatever that is,
// straight back from its forward included, and it stays upright.
TEST_F(NavigationAgentTest, FacesAnyWayOnTheGround) {
    for (glm::vec3 way : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, 0, 1),
                          glm::vec3(1, 0, -1), glm::vec3(-3, 0, 2), glm::vec3(1e-3f, 0, -1)}) {
        SCOPED_TRACE(testing::Message() << way.x << ", " << way.z);
        auto& agent = Agent({0, 0, 0});
        agent.SetAngularSpeed(1e6f);
        agent.SetDestination(way * 100.0f);
        Steps(1);
        EXPECT_TRUE(glm::all(glm::epsilonEqual(agent.Transform().Forward(), glm::normalize(way), 1e-5f)));
        EXPECT_TRUE(glm::all(glm::epsilonEqual(agent.Transform().Up(), glm::vec3(0, 1, 0), 1e-5f)));
        agent.Object().SetActive(false);  // out of the way of the next case
    }
}

// A crowd sent to one point ends spread out, every pair at least the sum of their radii apart, with
// the pair that starts on the same spot parted too.
TEST_F(NavigationAgentTest, KeepsItsRadiusApartFromOtherAgents) {
    std::vector<NavigationAgent*> crowd;
    for (int i = 0; i < 8; ++i) {
        auto& agent = Agent({static_cast<float>(i % 3) * 4 - 4, 0, -static_cast<float>(i / 3) * 4});
        agent.SetRadius(i % 2 ? 0.5f : 0.8f);
        agent.SetStoppingDistance(1.0f);
        agent.SetDestination({0, 0, 10});
        crowd.push_back(&agent);
    }
    crowd[7]->Transform().SetPosition(crowd[6]->Transform().Position());
    Steps(400);
    for (std::size_t a = 0; a < crowd.size(); ++a) {
        for (std::size_t b = a + 1; b < crowd.size(); ++b) {
            float apart = GroundDistance(crowd[a]->Transform().Position(), crowd[b]->Transform().Position());
            EXPECT_GE(apart, crowd[a]->Radius() + crowd[b]->Radius() - 0.05f) << a << " and " << b;
        }
    }
    for (auto* agent : crowd) EXPECT_LT(agent->RemainingDistance(), 4.0f);  // pushed aside, not away
}

// Pairs that overlap one another only, scattered over the ground at every angle to the grid's cells:
// one step parts each pair to exactly the sum of their radii, along the line between them and about its
// middle, wherever the pair stands. With a pair far out the cells are wide; without, about the reach.
TEST_F(NavigationAgentTest, EveryOverlappingPairPartsInOneStepWhereverItStands) {
    for (bool straggler : {false, true}) {
        SCOPED_TRACE(straggler ? "with a pair far out" : "a close lattice");
        std::mt19937 random(5);
        std::uniform_real_distribution<float> jitter(-1.5f, 1.5f), radius(0.2f, 1.2f), turn(0, 6.2832f),
            share(0, 0.9f);
        struct Pair {
            NavigationAgent *first, *second;
            glm::vec3 middle;
        };
        std::vector<Pair> pairs;
        auto add = [&](glm::vec3 middle) {
            float a = radius(random), b = radius(random), angle = turn(random);
            glm::vec3 along(std::cos(angle), 0, std::sin(angle));
            float apart = (a + b) * share(random);  // overlapping by a tenth of the sum or more
            auto& first = Agent(middle - along * (apart / 2));
            auto& second = Agent(middle + along * (apart / 2));
            first.SetRadius(a);
            second.SetRadius(b);
            pairs.push_back({&first, &second, middle});
        };
        // 6 apart: a pair's members reach at most 1.2 + 1.2 from its middle, so no two pairs touch.
        for (int row = 0; row < 20; ++row) {
            for (int column = 0; column < 20; ++column) {
                add({column * 6.0f + jitter(random), 0, row * 6.0f + jitter(random)});
            }
        }
        if (straggler) add({2000, 0, -1500});
        Steps(1);
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            glm::vec3 a = pairs[i].first->Transform().Position(), b = pairs[i].second->Transform().Position();
            float sum = pairs[i].first->Radius() + pairs[i].second->Radius();
            // within rounding at 2,000 units out
            EXPECT_NEAR(GroundDistance(a, b), sum, 1e-3f) << "pair " << i;
            EXPECT_TRUE(glm::all(glm::epsilonEqual((a + b) / 2.0f, pairs[i].middle, 1e-3f))) << "pair " << i;
        }
        for (auto& pair : pairs)
            pair.first->Object().SetActive(false), pair.second->Object().SetActive(false);
    }
}

// A dense heap of mixed radii, with stragglers far out and two on one spot: every push moves both agents
// of a pair by the same amount, so the heap keeps its centre while it spreads, the stragglers stay where
// they are, and in the end no two agents overlap. The two on one spot part along x, the first created
// toward -x.
TEST_F(NavigationAgentTest, ADenseHeapSpreadsAboutItsCentreUntilNoTwoOverlap) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> near(-2, 2), far(-400, 400), radius(0.2f, 1.2f);
    std::vector<NavigationAgent*> heap, stragglers;
    glm::vec3 centre(0);
    for (int i = 0; i < 300; ++i) {
        bool out = i % 10 == 0;
        glm::vec3 at =
            out ? glm::vec3(far(random), 0, far(random)) : glm::vec3(near(random), 0, near(random));
        auto& agent = Agent(at);
        agent.SetRadius(radius(random));
        (out ? stragglers : heap).push_back(&agent);
        if (!out) centre += at;
    }
    centre /= static_cast<float>(heap.size());
    auto &onSpot = Agent({30, 0, 30}), &sameSpot = Agent({30, 0, 30});
    std::vector<glm::vec3> straggling;
    for (auto* agent : stragglers) straggling.push_back(agent->Transform().Position());

    auto overlapping = [&] {
        int count = 0;
        for (std::size_t a = 0; a < heap.size(); ++a) {
            for (std::size_t b = a + 1; b < heap.size(); ++b) {
                float apart =
                    GroundDistance(heap[a]->Transform().Position(), heap[b]->Transform().Position());
                count += apart < heap[a]->Radius() + heap[b]->Radius() - 1e-3f;
            }
        }
        return count;
    };
    int before = overlapping();
    Steps(1);
    EXPECT_LT(overlapping(), before);
    EXPECT_EQ(onSpot.Transform().Position(), glm::vec3(29.5f, 0, 30));
    EXPECT_EQ(sameSpot.Transform().Position(), glm::vec3(30.5f, 0, 30));
    ASSERT_TRUE(StepsUntil([&] { return overlapping() == 0; }, 300));
    glm::vec3 spreadCentre(0);
    for (auto* agent : heap) spreadCentre += agent->Transform().Position();
    spreadCentre /= static_cast<float>(heap.size());
    EXPECT_TRUE(glm::all(glm::epsilonEqual(spreadCentre, centre, 1e-3f)))
        << spreadCentre.x << ", " << spreadCentre.z;
    for (std::size_t i = 0; i < stragglers.size(); ++i) {
        EXPECT_EQ(stragglers[i]->Transform().Position(), straggling[i]) << i;
    }
}

TEST_F(NavigationAgentTest, AnAgentAtNoNumberPushesNoOne) {
    auto& agent = Agent({0, 0, 0});
    auto& neighbour = Agent({0.5f, 0, 0});
    auto& broken = Agent({0.2f, 0, 0});
    broken.Transform().SetPosition({std::nanf(""), 0, 0});
    Steps(1);
    EXPECT_EQ(agent.Transform().Position(), glm::vec3(-0.25f, 0, 0));
    EXPECT_EQ(neighbour.Transform().Position(), glm::vec3(0.75f, 0, 0));
}

TEST_F(NavigationAgentTest, ADestroyedAgentLeavesTheCrowd) {
    auto& agent = Agent({0, 0, 0});
    auto& other = Agent({0.5f, 0, 0});
    world.Destroy(other.Object());
    Steps(2);
    EXPECT_EQ(agent.Transform().Position(), glm::vec3(0));
}

class RefuseAll : public DataResolver {
public:
    TemplateRef LoadTemplate(const std::string&, std::string& error) override {
        error = "no templates here";
        return {};
    }
    std::shared_ptr<void> LoadAsset(const std::string&, std::type_index, const FieldContext::AssetMaker&,
                                    std::string& error) override {
        error = "no assets here";
        return {};
    }
};

TEST(NavigationAgentData, TemplatesConfigureItByTheFieldNames) {
    NavModule::RegisterTypes();
    auto data = nlohmann::json::parse(R"([{"id": "ally", "components": [{"type": "NavigationAgent",
        "enabled": false, "speed": 6, "stoppingDistance": 3.9, "acceleration": 20, "angularSpeed": 360,
        "radius": 0.7}]}])");
    std::string error;
    auto file = ObjectFile::Parse(data, "templates/ally.json", error);
    ASSERT_TRUE(file) << error;
    RefuseAll resolver;
    std::vector<std::shared_ptr<SceneObject>> objects;
    ASSERT_TRUE(file->Build(resolver, objects, error)) << error;
    auto agent = objects.at(0)->Get<NavigationAgent>();
    ASSERT_TRUE(agent);
    EXPECT_FALSE(agent->Enabled());
    EXPECT_FLOAT_EQ(agent->Speed(), 6);
    EXPECT_FLOAT_EQ(agent->StoppingDistance(), 3.9f);
    EXPECT_FLOAT_EQ(agent->Acceleration(), 20);
    EXPECT_FLOAT_EQ(agent->AngularSpeed(), 360);
    EXPECT_FLOAT_EQ(agent->Radius(), 0.7f);
}

}  // namespace
