/*
 * Checks that a patrol travels through its waypoints and back within the set duration. Patroller
 * creates the moving object and its waypoints, writes both into the component's fields through
 * TestData and returns the object; the tests then run frames and look at its position. Running
 * time has to be counted from that return, because no frame passes inside Patroller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/soldiers/Patrol.h"
#include "tests/game/match/MatchFixture.h"

namespace {

class PatrolTest : public Testing::WorldTest {
protected:
    // A patrol starting at `start` through waypoints at `points`, one pass in `duration` seconds.
    Platform::SceneObject& Patroller(glm::vec3 start, const std::vector<glm::vec3>& points, float duration) {
        auto& object = world.CreateObject("Patrol");
        object.Transform().SetPosition(start);
        auto& patrol = object.Add<Patrol>();
        nlohmann::json waypoints = nlohmann::json::array();
        for (auto point : points) {
            auto& waypoint = Create("Waypoint");
            waypoint.Transform().SetPosition(point);
            // The current size of the array numbers the ids, giving waypoint0, waypoint1 and so on
            // in path order.
            std::string id = "waypoint" + std::to_string(waypoints.size());
            // The field below names its waypoints by id, so the objects must be registered under
            // those ids before Set resolves them.
            data.objects[id] = waypoint.shared_from_this();
            waypoints.push_back({{"ref", id}});
        }
        data.Set(patrol, "waypoints", waypoints);
        data.Set(patrol, "movingAnimationDuration", duration);
        // Once the fields are set the ids have served their purpose, and clearing the map stops it
        // from sharing ownership of the waypoints.
        data.objects.clear();
        return object;
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    static float Distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

    Testing::TestData data;
};

TEST_F(PatrolTest, GoesToItsOneWaypointAndBackForEver) {
    auto& patrol = Patroller({0, 0, 0}, {{10, 0, 0}}, 2);
    // A pass takes 2 s, so 1 s is halfway, at x = 5. The far end is reached at 2 s and the start
    // again at 4 s. The last check comes at 24 s, after six full round trips.
    Seconds(1);
    EXPECT_NEAR(patrol.Transform().Position().x, 5, 0.2f);
    Seconds(1);
    EXPECT_NEAR(Distance(patrol.Transform().Position(), {10, 0, 0}), 0, 0.1f);
    Seconds(2);
    EXPECT_NEAR(Distance(patrol.Transform().Position(), {0, 0, 0}), 0, 0.1f);
    Seconds(20);
    EXPECT_NEAR(Distance(patrol.Transform().Position(), {0, 0, 0}), 0, 0.1f)
        << "still going after many passes";
}

TEST_F(PatrolTest, PassesThroughEveryWaypointInOrderAndReturnsTheSameWay) {
    const std::vector<glm::vec3> points{{5, 0, 0}, {5, 0, 5}, {0, 0, 8}};
    auto& patrol = Patroller({0, 0, 0}, points, 3);
    std::vector<glm::vec3> path;
    // 360 frames are 6 s, which is one pass out and one back at 3 s each.
    for (int frame = 0; frame < 360; ++frame) {
        Frames();
        path.push_back(patrol.Transform().Position());
    }
    // The frame nearest each waypoint, on the way out (first 3 s) and back (next 3 s).
    auto nearest = [&](glm::vec3 point, int from, int to) {
        auto found = std::min_element(path.begin() + from, path.begin() + to, [&](glm::vec3 a, glm::vec3 b) {
            return Distance(a, point) < Distance(b, point);
        });
        EXPECT_LT(Distance(*found, point), 0.2f);
        return static_cast<int>(found - path.begin());
    };
    EXPECT_LT(nearest(points[0], 0, 180), nearest(points[1], 0, 180));
    // The end of the range is exclusive. Using 181 lets the search for the last waypoint include
    // one frame beyond the 3 s mark, where the patrol turns round.
    EXPECT_LT(nearest(points[1], 0, 180), nearest(points[2], 0, 181));
    EXPECT_GT(nearest(points[0], 181, 360), nearest(points[1], 181, 360));
    EXPECT_LT(Distance(path.back(), {0, 0, 0}), 0.2f);
}

TEST_F(PatrolTest, WithoutWaypointsItStays) {
    auto& patrol = Patroller({1, 2, 3}, {}, 2);
    Seconds(1);
    EXPECT_EQ(patrol.Transform().Position(), glm::vec3(1, 2, 3));
}

TEST_F(PatrolTest, AnEmptyWaypointIsReported) {
    auto& object = world.CreateObject("Patrol");
    auto& patrol = object.Add<Patrol>();
    data.Set(patrol, "waypoints", nlohmann::json::array({nullptr}));
    Frames();
    EXPECT_TRUE(log.ExpectError("Missing waypoint for current patrol!"));
}

}  // namespace
