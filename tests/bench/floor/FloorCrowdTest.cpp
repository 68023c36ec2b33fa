#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "bench/floor/crowd/FloorCrowd.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetLibrary.h"
#include "tests/support/WorldTest.h"

// The floor is the reference the match frame is measured against: these check that it does the work it
// is timed for, against the engine and against brute force.
namespace {

const std::filesystem::path Assets = std::filesystem::path(GATEHOLD_SOURCE_DIR) / "assets";
constexpr float Step = 1.0f / 60.0f;

FloorSoldierKind Ally() {
    return FloorSoldierKind::Load(Assets, "templates/ally.json");
}

class FloorPoseTest : public Testing::WorldTest {
protected:
    // The soldier's animated parts below `root`, by their paths.
    void Build(const FloorClip::Slots& slots) {
        for (const auto* paths : {&slots.positions, &slots.rotations}) {
            for (const std::string& path : *paths) Part(path);
        }
    }
    Platform::Transform& Part(const std::string& path) {
        Platform::Transform* node = &root.Transform();
        std::size_t begin = 0;
        while (begin <= path.size()) {
            std::size_t end = std::min(path.find('/', begin), path.size());
            std::string name = path.substr(begin, end - begin);
            Platform::Ref<Platform::Transform> child = node->Find(name);
            if (!child) {
                child = Create(name).TransformRef();
                child->SetParent(node->Self(), false);
            }
            node = child.Get();
            begin = end + 1;
        }
        return *node;
    }

    Platform::SceneObject& root = Create("Soldier");
};

// The engine's controller playing the soldier's asset, its "run" set as the soldier's movement sets it,
// and the floor's soldier at the same speed: once the engine's blend into running is over, the two write
// the same values to the same parts, frame after frame, over several passes of the clip.
TEST_F(FloorPoseTest, TheFloorPosesTheClipsAsTheEngineDoes) {
    FloorSoldierKind kind = Ally();
    Build(kind.slots);
    Platform::AssetLibrary library(Assets);
    std::string error;
    auto asset = library.Load<Platform::AnimatorControllerAsset>("animation/soldier.json", error);
    ASSERT_TRUE(asset) << error;
    auto& controller = root.Add<Platform::AnimationController>();
    controller.SetController(asset);
    const int run = Platform::AnimationController::ParameterId("run");
    const float speed = 20;

    const int running = kind.states[kind.firstState].transitions.at(0).to;
    FloorClip::Slots slots = kind.slots;
    FloorCrowd::Soldier soldier{glm::vec3(0), glm::quat(1, 0, 0, 0), speed, true};
    FloorCrowd crowd(std::move(kind), std::span(&soldier, 1), {});
    int compared = 0;
    for (int frame = 0; frame < 90; ++frame) {
        controller.SetFloat(run, speed);
        Frames(1);
        crowd.Step(Step);
        if (controller.IsInTransition(0)) continue;
        ASSERT_EQ(controller.CurrentStateName(0), "Run");
        ASSERT_EQ(crowd.State(0), running);
        ++compared;
        for (std::size_t slot = 0; slot < slots.positions.size(); ++slot) {
            glm::vec3 engine = Part(slots.positions[slot]).LocalPosition();
            glm::vec3 floor = crowd.PartPositions(0)[slot];
            EXPECT_NEAR(glm::distance(engine, floor), 0, 1e-5f)
                << slots.positions[slot] << " at frame " << frame;
        }
        for (std::size_t slot = 0; slot < slots.rotations.size(); ++slot) {
            glm::quat engine = Part(slots.rotations[slot]).LocalRotation();
            glm::quat floor = crowd.PartRotations(0)[slot];
            EXPECT_NEAR(std::abs(glm::dot(engine, floor)), 1, 1e-5f)
                << slots.rotations[slot] << " at frame " << frame;
        }
        EXPECT_EQ(crowd.ChangedAt(0), static_cast<std::uint64_t>(frame + 1));
    }
    EXPECT_GT(compared, 60);
}

TEST(FloorSoldierKindTest, AlliesAndEnemiesShareTheSphereAndTheController) {
    FloorSoldierKind ally = Ally();
    FloorSoldierKind enemy = FloorSoldierKind::Load(Assets, "templates/enemy.json");
    EXPECT_EQ(ally.sphereCenter, enemy.sphereCenter);
    EXPECT_EQ(ally.sphereRadius, enemy.sphereRadius);
    EXPECT_GT(ally.sphereRadius, 0);
    EXPECT_EQ(ally.slots.positions, enemy.slots.positions);
    EXPECT_EQ(ally.slots.rotations, enemy.slots.rotations);
    EXPECT_EQ(ally.clips.size(), enemy.clips.size());
    EXPECT_EQ(ally.states.size(), enemy.states.size());
}

// Every pair of spheres at most both radii apart and every sphere touching a box, in the order of ids.
std::vector<FloorCrowd::Pair> BruteForcePairs(const FloorCrowd& crowd, float radius,
                                              const std::vector<FloorCrowd::Box>& boxes) {
    std::vector<FloorCrowd::Pair> pairs;
    auto n = static_cast<std::uint32_t>(crowd.Size());
    for (std::uint32_t i = 0; i < n; ++i) {
        for (std::uint32_t j = i + 1; j < n; ++j) {
            if (glm::distance(crowd.SphereCenter(i), crowd.SphereCenter(j)) <= 2 * radius)
                pairs.push_back(static_cast<FloorCrowd::Pair>(i) << 32 | j);
        }
        for (std::uint32_t b = 0; b < boxes.size(); ++b) {
            glm::vec3 center = crowd.SphereCenter(i);
            if (glm::distance(center, glm::clamp(center, boxes[b].low, boxes[b].high)) <= radius)
                pairs.push_back(static_cast<FloorCrowd::Pair>(i) << 32 | (n + b));
        }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// A dense crowd milling in every direction over cell borders on both sides of zero, boxes among them,
// and a knot of soldiers so far out that their cells are clamped together.
TEST(FloorCollisionTest, ThePairsAreTheBruteForcePairsAndTheFreshOnesAreNew) {
    FloorSoldierKind kind = Ally();
    float radius = kind.sphereRadius;
    glm::vec3 sphereCenter = kind.sphereCenter;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-12, 12), turn(0, 6.2832f), pace(0, 6);
    std::vector<FloorCrowd::Soldier> soldiers;
    for (int i = 0; i < 400; ++i) {
        soldiers.push_back({{across(random), 0, across(random)},
                            glm::angleAxis(turn(random), glm::vec3(0, 1, 0)),
                            pace(random),
                            i % 2 == 0});
    }
    for (int i = 0; i < 3; ++i) soldiers.push_back({{3e9f, 0, -3e9f}, glm::quat(1, 0, 0, 0), 0, false});
    std::vector<FloorCrowd::Box> boxes{{{-4, 0, -1}, {4, 2, 1}}, {{6, 0, -30}, {7, 2, 30}}};
    FloorCrowd crowd(std::move(kind), soldiers, boxes);

    std::vector<FloorCrowd::Pair> before;
    std::size_t fresh = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        crowd.Step(Step);
        for (std::size_t i = 0; i < soldiers.size(); ++i) {
            // Placed where the soldier stood when the step began, then moved along its facing.
            glm::vec3 moved =
                crowd.Position(i) - (crowd.SphereCenter(i) - soldiers[i].rotation * sphereCenter);
            ASSERT_NEAR(glm::length(moved), soldiers[i].speed * Step, 1e-4f) << "soldier " << i;
            ASSERT_NEAR(glm::length(crowd.Position(i) - soldiers[i].position),
                        soldiers[i].speed * Step * frame, 1e-3f)
                << "soldier " << i;
        }
        std::vector<FloorCrowd::Pair> now = BruteForcePairs(crowd, radius, boxes);
        ASSERT_EQ(std::vector(crowd.Touching().begin(), crowd.Touching().end()), now) << "frame " << frame;
        std::vector<FloorCrowd::Pair> expectedFresh;
        std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                            std::back_inserter(expectedFresh));
        ASSERT_EQ(std::vector(crowd.Fresh().begin(), crowd.Fresh().end()), expectedFresh)
            << "frame " << frame;
        fresh += expectedFresh.size();
        before = now;
    }
    // The crowd was dense enough to try the grid: many pairs, some with boxes, many new on later steps.
    EXPECT_GT(before.size(), 100u);
    EXPECT_TRUE(std::any_of(before.begin(), before.end(),
                            [&](FloorCrowd::Pair pair) { return (pair & 0xffffffffu) >= soldiers.size(); }));
    EXPECT_GT(fresh, before.size() + 50);
}

}  // namespace
