/*
 * Checks a sphere grid against slower answers worked out directly from the spheres. Generated
 * crowds feed both the grid and a plain map of the same members; the pairs the grid reports must
 * equal those from testing each member against the others, and the members a segment visits must
 * agree with distances computed in double precision. Finding the touching pairs also serves as the
 * step after which later placements and removals count as changes, so the tests differ mainly in
 * what they do between that call and the next query. Small hand-placed scenes pin down the edges:
 * exact contact, values that are not finite, and segment ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>

#include "platform/physics/SphereGrid.h"

using namespace Platform;

namespace {

using Pairs = std::set<std::pair<int, int>>;

// The radius may be infinite, NaN or negative here, because one test places such spheres on
// purpose.
struct Sphere {
    glm::vec3 centre;
    float radius;
};

btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

// The grid's members, with the answer every pair tested against every other gives.
class Crowd {
public:
    // Placing an id again overwrites its sphere. Grid and map must change together, since a change
    // made through Grid() alone would leave the expected answer behind.
    void Place(int id, Sphere sphere) {
        _grid.Place(id, sphere.centre, sphere.radius);
        _members[id] = sphere;
    }
    void Remove(int id) {
        _grid.Remove(id);
        _members.erase(id);
    }

    Pairs FromTheGrid() {
        Pairs found;
        for (auto [a, b] : _grid.FindTouchingPairs()) {
            EXPECT_NE(a, b);
            // The smaller id goes first, so (8, 3) and (3, 8) become the same entry and a pair
            // reported in both orders fails as a duplicate. FromEveryPair has the same order
            // because its map runs through ascending ids, which lets the two sets be compared
            // directly.
            EXPECT_TRUE(found.insert(std::minmax(a, b)).second) << "found twice: " << a << " " << b;
        }
        return found;
    }
    // Starting b just after a tests each pair once and no member against itself. It borrows the
    // grid's own Touch, so it checks which pairs the grid finds, while the contact rule itself is
    // pinned by the test with fixed distances.
    Pairs FromEveryPair() const {
        Pairs touching;
        for (auto a = _members.begin(); a != _members.end(); ++a) {
            for (auto b = std::next(a); b != _members.end(); ++b) {
                if (Finite(a->second) && Finite(b->second) &&
                    SphereGrid::Touch(ToBullet(a->second.centre), a->second.radius,
                                      ToBullet(b->second.centre), b->second.radius)) {
                    touching.insert({a->first, b->first});
                }
            }
        }
        return touching;
    }
    SphereGrid& Grid() { return _grid; }

private:
    static bool Finite(const Sphere& sphere) {
        // The comparison with zero is needed beside isfinite, because a radius of -1 is finite and
        // still must touch nothing.
        return std::isfinite(sphere.radius) && sphere.radius >= 0 && std::isfinite(sphere.centre.x) &&
               std::isfinite(sphere.centre.y) && std::isfinite(sphere.centre.z);
    }

    SphereGrid _grid;
    std::map<int, Sphere> _members;
};

// draw makes one member per call and advances the caller's generator, so a fixed seed repeats the
// same crowd.
struct CrowdCase {
    const char* name;
    int count;
    std::function<Sphere(std::mt19937&)> draw;
};

// Radii and places drawn from a few very different crowds. Every crowd is drawn so that a good share of
// its members touch.
std::vector<CrowdCase> Crowds() {
    auto uniform = [](std::mt19937& random, float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    auto around = [uniform](std::mt19937& random, glm::vec3 centre, float spread) {
        return centre + glm::vec3(uniform(random, -spread, spread), uniform(random, -spread, spread),
                                  uniform(random, -spread, spread));
    };
    // The draws run after this function has returned, so they capture the helpers by copy;
    // references to these locals would dangle.
    return {
        {"soldiers on flat ground", 400,
         [=](std::mt19937& r) {
             return Sphere{{uniform(r, -20, 20), 1, uniform(r, -20, 20)}, 0.6f};
         }},
        {"radii from a ten-thousandth to a thousand", 300,
         [=](std::mt19937& r) {
             // Drawing the exponent evenly gives each power of ten the same share. Drawing the
             // radius itself evenly would leave hardly any tiny spheres.
             return Sphere{around(r, glm::vec3(0), 50), std::pow(10.0f, uniform(r, -4, 3))};
         }},
        {"a few giants among small ones", 300,
         [=](std::mt19937& r) {
             return Sphere{around(r, glm::vec3(0), 40), uniform(r, 0, 1) < 0.02f ? 30.0f : 0.5f};
         }},
        {"clusters far apart, up to the largest floats", 300,
         [=](std::mt19937& r) {
             const glm::vec3 clusters[] = {{0, 0, 0},      {3e5f, 0, -3e5f},  {1e9f, 2e9f, -1e9f},
                                           {-1e30f, 0, 0}, {3e38f, 3e38f, 0}, {0, -3.4e38f, 0}};
             glm::vec3 cluster = clusters[std::uniform_int_distribution<int>(0, 5)(r)];
             // Near the largest floats a member's neighbours lie a float apart at the least.
             float largest = std::max({std::abs(cluster.x), std::abs(cluster.y), std::abs(cluster.z)});
             // The spread grows with the coordinates so that members stay distinct after rounding.
             // At 3e38 floats lie about 2e31 apart, while the spread is 3e32 and the radius 9e31;
             // at the origin the spread is 5 and the radius 1.5.
             float spread = std::max(5.0f, largest * 1e-6f);
             return Sphere{around(r, cluster, spread), spread * 0.3f};
         }},
        {"many in one cell", 200,
         [=](std::mt19937& r) {
             return Sphere{around(r, {7, 7, 7}, 0.01f), 0.5f};
         }},
        {"spheres of no size", 200,
         [=](std::mt19937& r) {
             // Centres fall on whole numbers, so many coincide. Two of radius 0 touch when they
             // share a centre, while neighbours 1 apart never do, as their radii add up to 0.5 at
             // most.
             return Sphere{glm::vec3(std::floor(uniform(r, 0, 4)), 0, 0),
                           uniform(r, 0, 1) < 0.5f ? 0.0f : 0.25f};
         }},
    };
}

TEST(SphereGridTest, FindsThePairsThatEveryPairTestedFindsInEveryCrowd) {
    for (const auto& crowd : Crowds()) {
        SCOPED_TRACE(crowd.name);
        std::mt19937 random(11);
        Crowd members;
        for (int id = 0; id < crowd.count; ++id) members.Place(id, crowd.draw(random));
        Pairs expected = members.FromEveryPair();
        // Two empty sets would compare equal, so the crowd must prove itself first: 400 members
        // need more than 40 touching pairs.
        EXPECT_GT(expected.size(), static_cast<std::size_t>(crowd.count / 10))
            << "a crowd that hardly touches";
        EXPECT_EQ(members.FromTheGrid(), expected);
    }
}

// Step after step, members move, leave, come back and join, as they do in a match: the grid keeps the
// order of its last step and must find the same pairs as if it started anew.
TEST(SphereGridTest, KeepsFindingThePairsAsMembersMoveLeaveAndJoin) {
    for (const auto& crowd : Crowds()) {
        SCOPED_TRACE(crowd.name);
        std::mt19937 random(5);
        Crowd members;
        std::vector<Sphere> spheres;
        for (int id = 0; id < crowd.count; ++id) spheres.push_back(crowd.draw(random));
        std::uniform_int_distribution<int> pick(0, crowd.count - 1);
        std::uniform_real_distribution<float> chance(0, 1), nudge(-1, 1);
        for (int step = 0; step < 30; ++step) {
            for (int id = 0; id < crowd.count; ++id) {
                float roll = chance(random);
                if (roll < 0.05f) {
                    // The grid starts empty and members join through the rolls below, so this also
                    // removes ids that were never placed or have already left. Grid and map must
                    // both accept that.
                    members.Remove(id);
                } else if (roll < 0.08f) {
                    spheres[id] = crowd.draw(random);  // a jump to anywhere
                    members.Place(id, spheres[id]);
                } else if (roll < 0.9f) {
                    // A member moves by up to its own radius along each axis, enough to make and
                    // break contacts without scattering the crowd. The floor of 0.1 keeps spheres
                    // of radius 0 moving. A member that had left comes back here, near its last
                    // place.
                    float reach = std::max(spheres[id].radius, 0.1f);
                    spheres[id].centre += glm::vec3(nudge(random), nudge(random), nudge(random)) * reach;
                    members.Place(id, spheres[id]);
                }
            }
            // A member that leaves and joins again before the step counts once.
            int again = pick(random);
            members.Remove(again);
            members.Place(again, spheres[again]);
            ASSERT_EQ(members.FromTheGrid(), members.FromEveryPair()) << "step " << step;
        }
    }
}

TEST(SphereGridTest, TouchingIsUpToTheSumOfTheRadii) {
    // The radii 1 and 0.5 add up to exactly 1.5 in floats, so the first case is contact at the
    // very limit, the second just beyond it, and the third a shared centre.
    for (auto [apart, touching] : {std::pair{1.5f, true}, std::pair{1.5001f, false}, std::pair{0.0f, true}}) {
        Crowd members;
        members.Place(3, {{0, 0, 0}, 1});
        members.Place(8, {{0, apart, 0}, 0.5f});
        EXPECT_EQ(members.FromTheGrid(), (touching ? Pairs{{3, 8}} : Pairs{})) << apart;
    }
}

TEST(SphereGridTest, SpheresThatAreNotFiniteTouchNothingAndNoSegment) {
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    Crowd members;
    members.Place(0, {{0, 0, 0}, 1});
    members.Place(1, {{0.5f, 0, 0}, Infinity});
    members.Place(2, {{NaN, 0, 0}, 1});
    members.Place(3, {{Infinity, 0, 0}, 1});
    members.Place(4, {{0, 0.5f, 0}, NaN});
    members.Place(5, {{0, 0, 0.5f}, -1});
    members.Place(6, {{0, 0, 1}, 0.5f});
    // Members 0 and 6 are 1 apart with radii adding up to 1.5. The others lie close enough to
    // touch if their bad values were let through.
    EXPECT_EQ(members.FromTheGrid(), (Pairs{{0, 6}}));
    glm::vec3 low, high;
    ASSERT_TRUE(members.Grid().Bounds(low, high));
    // Only members 0 and 6 count: the first spans -1 to 1 on each axis, and the second reaches z =
    // 1 + 0.5.
    EXPECT_EQ(low, glm::vec3(-1, -1, -1));
    EXPECT_EQ(high, glm::vec3(1, 1, 1.5f));
    std::set<int> near;
    // The segment runs at z = 0.5, straight through the centre of member 5, whose negative radius
    // must keep it out, and 0.5 from the centres of both 0 and 6.
    members.Grid().ForEachNear({-5, 0, 0.5f}, {1, 0, 0}, 10, [&](int id) { near.insert(id); });
    EXPECT_EQ(near, (std::set<int>{0, 6}));
    // Made finite again, a member takes part again.
    members.Place(2, {{0, 0, -1.5f}, 0.6f});
    EXPECT_EQ(members.FromTheGrid(), (Pairs{{0, 2}, {0, 6}}));
}

// The direction must have length 1, or the dot product is not a distance along the segment.
// Clamping makes the ends count: with a length of 20 along z from the origin, a point at z = 30 is
// measured from z = 20 and gives 10. Doubles keep the squares from overflowing for coordinates
// near the largest floats.
double DistanceToSegment(glm::dvec3 point, glm::dvec3 origin, glm::dvec3 direction, double length) {
    double along = std::clamp(glm::dot(point - origin, direction), 0.0, length);
    return glm::length(point - (origin + direction * along));
}

// Segments of every kind through every crowd, with some members moved, joined, gone or gone and back since
// the last sort, or so many moved that the grid no longer lists them: each visits, once, every member it
// passes within its radius and none it passes well clear of.
TEST(SphereGridTest, SegmentVisitsTheMembersNearItInEveryCrowd) {
    const glm::vec3 axes[] = {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}, glm::normalize(glm::vec3(1, 1, 0))};
    for (const auto& crowd : Crowds()) {
        for (int movedSince : {0, 5, 200}) {
            SCOPED_TRACE(std::string(crowd.name) + ", moved since the sort: " + std::to_string(movedSince));
            std::mt19937 random(17);
            std::map<int, Sphere> members;
            SphereGrid grid;
            auto place = [&](int id, Sphere sphere) {
                grid.Place(id, sphere.centre, sphere.radius);
                members[id] = sphere;
            };
            for (int id = 0; id < crowd.count; ++id) place(id, crowd.draw(random));
            // Everything placed or removed after this call is a change the grid has to answer for
            // without another step.
            grid.FindTouchingPairs();
            std::uniform_int_distribution<int> pick(0, crowd.count - 1);
            for (int i = 0; i < movedSince; ++i) place(pick(random), crowd.draw(random));
            if (movedSince > 0) {
                place(crowd.count, crowd.draw(random));  // joined
                grid.Remove(1);
                members.erase(1);
                grid.Remove(2);
                place(2, crowd.draw(random));
            }
            std::uniform_real_distribution<float> unit(-1, 1);
            for (int ray = 0; ray < 300; ++ray) {
                auto found = members.find(pick(random));
                // Aiming near a member keeps most rays from crossing empty space. Id 1 may be
                // gone, in which case the first member stands in.
                const Sphere& near = (found != members.end() ? found : members.begin())->second;
                float scale = near.radius * 4 + 1;
                glm::vec3 origin = near.centre + glm::vec3(unit(random), unit(random), unit(random)) * scale;
                glm::vec3 direction =
                    ray % 4 == 0 ? axes[ray / 4 % 4]
                                 : glm::normalize(glm::vec3(unit(random), unit(random), unit(random)));
                // Every third segment is short, so it can end before reaching a member or lie
                // wholly inside one.
                float length = scale * (ray % 3 == 0 ? 0.1f : 10.0f);
                std::multiset<int> visited;
                grid.ForEachNear(origin, direction, length, [&](int id) { visited.insert(id); });
                for (const auto& [id, sphere] : members) {
                    if (!(sphere.radius >= 0) || !std::isfinite(sphere.radius)) continue;
                    double distance = DistanceToSegment(sphere.centre, origin, direction, length);
                    std::size_t times = visited.count(id);
                    // Between the two limits either answer passes, which leaves room for float
                    // rounding. With radius 0.5 a visit is required up to 0.4995 and forbidden
                    // beyond 0.53.
                    if (distance <= sphere.radius * 0.999) {
                        EXPECT_EQ(times, 1u) << "ray " << ray << " id " << id;
                    } else if (distance > sphere.radius * 1.02 + 0.02) {
                        EXPECT_EQ(times, 0u) << "ray " << ray << " id " << id;
                    }
                }
                // The loop above asks only about present members, so a visit to the removed id 1
                // would show up only here.
                for (int id : visited) EXPECT_TRUE(members.count(id)) << "gone, yet visited: " << id;
            }
        }
    }
}

// Every member the segment passes within its radius is visited, whether sorted by a step already or
// placed since; members off the segment's ends or beside it are not.
TEST(SphereGridTest, SegmentVisitsTheMembersItPassesThrough) {
    SphereGrid grid;
    grid.Place(0, {0, 0, 5}, 1);     // on the way
    grid.Place(1, {0.9f, 0, 8}, 1);  // grazed
    grid.Place(2, {3, 0, 8}, 1);     // beside
    grid.Place(3, {0, 0, -3}, 1);    // behind the origin
    grid.FindTouchingPairs();
    grid.Place(4, {0, 0, 9}, 0.5f);  // placed since the step
    grid.Place(5, {0, 0, 30}, 1);    // past the end
    grid.Remove(0);
    grid.Place(0, {0, 0, 5}, 1);  // gone and back before the next step
    // A multiset keeps repeats, so member 0 being visited both as sorted and as placed again would
    // fail.
    std::multiset<int> near;
    grid.ForEachNear({0, 0, 0}, {0, 0, 1}, 20, [&](int id) { near.insert(id); });
    EXPECT_EQ(near, (std::multiset<int>{0, 1, 4}));
    // No step follows this removal, so the next query must already leave member 1 out.
    grid.Remove(1);
    near.clear();
    grid.ForEachNear({0, 0, 0}, {0, 0, 1}, 20, [&](int id) { near.insert(id); });
    EXPECT_EQ(near, (std::multiset<int>{0, 4}));
}

}  // namespace
