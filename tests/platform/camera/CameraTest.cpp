/*
 * Checks that a camera's two directions of mapping agree: from a screen point to a ray in the
 * world, and from a place in the world to a screen point with depth. The same places also go
 * through the view and projection matrices, so that what is drawn and what is tapped coincide.
 * Further tests cover which camera counts as the main one and follow a tap through to a physics
 * hit. Screen size is global state, which the fixture resets after each test.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/Scenes.h"
#include "platform/input/ScreenInfo.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " [" << i << "]";
}

class CameraTest : public Testing::WorldTest {
protected:
    // One test changes the screen size; without the reset the next one would start with the last
    // size used.
    void TearDown() override {
        ScreenInfo::Reset();
        WorldTest::TearDown();
    }
    Camera& CameraAt(glm::vec3 position, glm::quat rotation, const std::string& tag = "MainCamera") {
        auto& object = Create("Camera");
        object.SetTag(tag);
        object.Transform().SetPositionAndRotation(position, rotation);
        return object.Add<Camera>();
    }
};

TEST_F(CameraTest, ScreenAxesFollowTheCameraAxes) {
    auto& camera =
        CameraAt({1, 2, 3}, glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 1, 0))));
    const Transform& pose = camera.Transform();
    glm::vec2 screen = ScreenInfo::Size();
    // Half of the camera's default vertical field of view of 60 degrees, as the distance up from
    // the centre line at depth 1.
    float halfHeight = std::tan(glm::radians(30.0f));

    Ray centre = camera.RayThroughScreenPoint(screen / 2.0f);
    ExpectNear(centre.direction, pose.Forward(), 1e-5f, "centre");
    // Rays start on the near plane, by default 0.3 in front of the camera, not at the camera's own
    // position.
    ExpectNear(centre.origin, pose.Position() + pose.Forward() * 0.3f, 1e-5f, "near plane");

    // Top edge: half the vertical field of view up; right edge: as much more as the screen is wide.
    Ray top = camera.RayThroughScreenPoint({screen.x / 2, screen.y});
    ExpectNear(top.direction, glm::normalize(pose.Forward() + pose.Up() * halfHeight), 1e-5f, "top");
    Ray right = camera.RayThroughScreenPoint({screen.x, screen.y / 2});
    ExpectNear(right.direction,
               glm::normalize(pose.Forward() + pose.Right() * halfHeight * screen.x / screen.y), 1e-5f,
               "right");
}

// The ray through a point and the screen point of any place on it agree, for any pose and screen size, and
// the renderer's matrices put that place at the same pixel.
TEST_F(CameraTest, RayScreenPointAndMatricesAgree) {
    struct Case {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec2 screen;
        float fieldOfView;
    };
    const Case cases[] = {
        {{0, 0, 0}, glm::quat(1, 0, 0, 0), {540, 960}, 60},
        {{0, 12, -9}, glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0)), {540, 960}, 45},
        {{-3, 4, 5},
         glm::angleAxis(glm::radians(-120.0f), glm::normalize(glm::vec3(0.2f, 1, 0.4f))),
         {1920, 1080},
         75},
    };
    // The cases vary pose, portrait and landscape screens, and field of view together, so an error
    // in one mapping cannot hide behind an identity rotation or a single aspect ratio.
    for (auto& [position, rotation, screen, fieldOfView] : cases) {
        ScreenInfo::SetSize(screen);
        auto& camera = CameraAt(position, rotation);
        camera.SetFieldOfView(fieldOfView);
        glm::mat4 clipFromWorld = camera.ProjectionMatrix() * camera.ViewMatrix();
        // Two opposite corners and one point off centre, which on the 540 by 960 screen is (135,
        // 768).
        for (glm::vec2 point : {glm::vec2(0, 0), screen, glm::vec2(screen.x * 0.25f, screen.y * 0.8f)}) {
            Ray ray = camera.RayThroughScreenPoint(point);
            // 17 units along the ray from its start on the near plane; any distance must lead back
            // to the same screen point.
            glm::vec3 place = ray.PointAt(17);
            glm::vec3 seen = camera.ScreenPointOf(place);
            EXPECT_NEAR(seen.x, point.x, 0.01f);
            EXPECT_NEAR(seen.y, point.y, 0.01f);
            // The z of a screen point is the depth along the camera's forward axis, which for
            // points off centre is less than the distance to the place.
            EXPECT_NEAR(seen.z, glm::dot(place - position, camera.Transform().Forward()), 1e-3f);

            glm::vec4 clip = clipFromWorld * glm::vec4(place, 1);
            // Dividing by w gives coordinates from -1 to 1, which are then moved to 0 to 1 and
            // scaled to pixels: an x of -0.5 becomes 0.25, or pixel 135 of 540.
            glm::vec2 drawn = (glm::vec2(clip) / clip.w + 1.0f) / 2.0f * screen;
            EXPECT_NEAR(drawn.x, point.x, 0.01f);
            EXPECT_NEAR(drawn.y, point.y, 0.01f);
            EXPECT_GT(clip.z / clip.w, -1);
            EXPECT_LT(clip.z / clip.w, 1);
        }
        // Each case adds its own camera, so the old one is destroyed and a frame run before the
        // next; `camera` must not be used after this.
        Scenes::Destroy(camera.Object());
        Frames(1);
    }
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
    auto& camera = CameraAt({0, 0, 0}, glm::quat(1, 0, 0, 0));
    // With no rotation the camera looks along +z, so a place at z = -4 lies behind it. Callers can
    // tell by the sign of the depth.
    EXPECT_LT(camera.ScreenPointOf({0, 0, -4}).z, 0);
}

TEST_F(CameraTest, MainIsTheFirstActiveCameraTaggedMainCamera) {
    EXPECT_FALSE(Camera::Main());
    CameraAt({}, {}, "Untagged");
    EXPECT_FALSE(Camera::Main());
    auto& hidden = CameraAt({}, {});
    // `hidden` was created before `shown`. While inactive it is passed over, and once active again
    // it comes first, so order follows creation and not the latest activation.
    hidden.Object().SetActive(false);
    auto& shown = CameraAt({}, {});
    EXPECT_EQ(Camera::Main().Get(), &shown);
    hidden.Object().SetActive(true);
    EXPECT_EQ(Camera::Main().Get(), &hidden);
}

// The road of a tap: the screen point of a collider's centre, cast back through the camera, hits it.
TEST_F(CameraTest, RayThroughTheScreenPointOfAColliderHitsIt) {
    auto& camera = CameraAt({0, 10, -10}, LookRotation(glm::vec3(0, -10, 10)));
    for (float x : {-3.0f, 0.0f, 2.5f}) {
        auto& target = Create("Target");
        target.Transform().SetPosition({x, 0, 1});
        target.Add<BoxCollider>();
    }
    Frames(1);
    for (float x : {-3.0f, 0.0f, 2.5f}) {
        glm::vec3 screen = camera.ScreenPointOf({x, 0, 1});
        auto hit = Physics::CastRay(camera.RayThroughScreenPoint(glm::vec2(screen)), Physics::AllLayers);
        // Stops the test on a miss, because the next line reads through `hit`.
        ASSERT_TRUE(hit);
        // The boxes differ only in x, so the position of the collider that was hit shows it is the
        // intended one and not a neighbour.
        EXPECT_NEAR(hit->collider->Transform().Position().x, x, 1e-4f);
    }
}

}  // namespace
