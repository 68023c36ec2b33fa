#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/tween/CatmullRomPath.h"

using Platform::CatmullRomPath;

namespace {

bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
    return glm::all(glm::epsilonEqual(a, b, tolerance));
}

// On a straight line the arc-length table must turn the curve's uneven pace into an even one: the
// point at a fraction of the length is that fraction of the way along.
TEST(CatmullRomPath, FractionsAreFractionsOfTheLength) {
    CatmullRomPath line({{0, 0, 0}, {2, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(line.Length(), 10.0f, 1e-3f);
    for (float fraction : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_TRUE(Near(line.At(fraction), {10 * fraction, 0, 0})) << fraction;
    }
    EXPECT_TRUE(Near(line.At(-1), {0, 0, 0}));
    EXPECT_TRUE(Near(line.At(2), {10, 0, 0}));
}

// Callers may hand over the end controls themselves (start twice, end twice): the repeats are merged, so
// the curve is the same and does not swing backward out of its first point.
TEST(CatmullRomPath, RepeatedPointsGiveTheSameCurve) {
    std::vector<glm::vec3> points{{0, 0, 0}, {4, 0, 3}, {8, 0, -2}, {12, 1, 0}};
    CatmullRomPath plain(points);
    CatmullRomPath repeated({points[0], points[0], points[1], points[2], points[2], points[3], points[3]});
    EXPECT_FLOAT_EQ(repeated.Length(), plain.Length());
    for (float fraction = 0; fraction <= 1.0f; fraction += 0.05f) {
        EXPECT_TRUE(Near(repeated.At(fraction), plain.At(fraction))) << fraction;
    }
    EXPECT_GE(plain.At(0.01f).x, 0.0f);
}

TEST(CatmullRomPath, OnePointIsWhereItStays) {
    CatmullRomPath point({{3, 1, 2}, {3, 1, 2}});
    EXPECT_EQ(point.Length(), 0.0f);
    EXPECT_EQ(point.At(0.5f), glm::vec3(3, 1, 2));
}

}  // namespace
