#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/RotationArc.h"

using Platform::RotationArc;

namespace {

glm::quat Euler(float x, float y, float z) {
    return glm::quat(glm::radians(glm::vec3(x, y, z)));
}

float LargestDifference(glm::quat a, glm::quat b) {
    return std::max({std::abs(a.w - b.w), std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z)});
}

// Poses blend by the precomputed arc where they used to call glm::slerp: every result must be the same
// rotation to within rounding (a few units in the last place of a unit quaternion's parts), and the
// ends must be the ends.
TEST(RotationArcTest, GivesGlmSlerpToWithinRounding) {
    struct Case {
        const char* what;
        glm::quat from, to;
    };
    const Case cases[] = {
        {"a limb's swing", Euler(35, 0, 0), Euler(-35, 0, 0)},
        {"a door's quarter turn", Euler(0, 0, 0), Euler(0, -90, 0)},
        {"the long way round (negative dot)", Euler(0, 10, 0), -Euler(0, 80, 0)},
        {"nearly the same (linear)", Euler(10, 0, 0), Euler(10.0001f, 0, 0)},
        {"the same", Euler(5, 6, 7), Euler(5, 6, 7)},
        {"half a turn apart", Euler(0, 0, 0), Euler(0, 179, 0)},
        {"mixed axes", Euler(12, -70, 33), Euler(-40, 20, 95)},
    };
    for (const Case& c : cases) {
        RotationArc arc(c.from, c.to);
        for (float t : {0.0f, 0.001f, 0.25f, 0.5f, 0.61803f, 0.999f, 1.0f}) {
            glm::quat expected = glm::slerp(c.from, c.to, t);
            EXPECT_LE(LargestDifference(arc.At(c.from, t), expected), 4e-7f) << c.what << " at t = " << t;
        }
        EXPECT_EQ(arc.At(c.from, 0), c.from) << c.what;
    }
}

}  // namespace
