/*
 * Drives the hit point bar directly and through Health, and checks its fill, its stored points,
 * its rotation and its size. The fixture builds a turned unit with a bar above it and a tilted
 * camera; MakeBar then adds the tested component and sets its data before the first frame runs.
 * Refused calls are recognised by the errors they leave in the log.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "game/presentation/HPBarHandler.h"
#include "game/soldiers/Health.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Image.h"
#include "tests/game/match/MatchFixture.h"

using Platform::SceneObject;

namespace {

// Compares two directions by the distance between their tips, and prints the actual one if they
// differ.
void ExpectAxis(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0, 1e-4f)
        << actual.x << ", " << actual.y << ", " << actual.z;
}

// A unit with a bar above it (the bar's foreground a child image) and a main camera looking at it from
// above and in front.
class HPBarHandlerTest : public Testing::WorldTest {
protected:
    HPBarHandlerTest() {
        camera.SetTag("MainCamera");
        camera.Transform().SetPositionAndRotation({3, 20, -30},
                                                  glm::quat(glm::radians(glm::vec3(35, -10, 0))));
        camera.Add<Platform::Camera>();
        // Turned well away from the camera, so that a bar merely inheriting this rotation could
        // not pass for one that faces the screen.
        unit.Transform().SetRotation(glm::angleAxis(glm::radians(120.0f), glm::vec3(0, 1, 0)));
        barObject.Transform().SetParent(unit.TransformRef(), false);
        barObject.Transform().SetLocalPosition({0, 2.5f, 0});
        foreground.Transform().SetParent(barObject.TransformRef(), false);
        foreground.Add<Platform::Image>();
    }

    // Adds the component to the bar. Without the image the foreground object still exists, but the
    // component has no reference to it.
    HPBarHandler& MakeBar(bool withImage = true, bool faceCamera = true) {
        auto& bar = barObject.Add<HPBarHandler>();
        if (withImage) {
            data.objects["foreground"] = foreground.shared_from_this();
            data.Set(bar, "_hpForegroundImage", {{"ref", "foreground"}});
            data.objects.clear();
        }
        data.Set(bar, "_faceCamera", faceCamera);
        return bar;
    }
    float Fill() { return foreground.Get<Platform::Image>()->FillAmount(); }

    // Members are initialised before the constructor's body runs, so these objects already exist
    // when it arranges them.
    SceneObject& camera = Create("Camera");
    SceneObject& unit = Create("Unit");
    SceneObject& barObject = Create("Bar");
    SceneObject& foreground = Create("Foreground");
    Testing::TestData data;
};

TEST_F(HPBarHandlerTest, FillIsTheShareOfHitPointsLeftHeldToTheRange) {
    HPBarHandler& bar = MakeBar();
    bar.Setup(5);
    EXPECT_EQ(Fill(), 1) << "set-up leaves the fill alone";
    // The points passed in, the fill they should give and the points the bar should then hold, all
    // out of the 5 it was set up with.
    struct Case {
        int currentHP;
        float fill;
        int stored;
    };
    // 3 of 5 fills 0.6. Both -2 and 9 are held to the range, and are stored as 0 and 5 rather than
    // as given. The cases run on one bar, so 1 after 9 also shows that a held value does not
    // stick.
    for (auto [currentHP, fill, stored] :
         {Case{3, 0.6f, 3}, Case{-2, 0, 0}, Case{9, 1, 5}, Case{1, 0.2f, 1}, Case{0, 0, 0}}) {
        SCOPED_TRACE(currentHP);
        bar.UpdateUI(currentHP);
        EXPECT_FLOAT_EQ(Fill(), fill);
        EXPECT_EQ(bar.CurrentHP(), stored);
    }
}

TEST_F(HPBarHandlerTest, ABarWithoutValidHitPointsReportsAndChangesNothing) {
    HPBarHandler& bar = MakeBar();
    // Neither empty nor full, so any write to the fill would show in the checks below.
    foreground.Get<Platform::Image>()->SetFillAmount(0.4f);
    bar.UpdateUI(3);
    EXPECT_TRUE(log.ExpectError("HP not initialized")) << "before any set-up";
    for (int hp : {0, -3}) {
        SCOPED_TRACE(hp);
        // Cleared on each pass, so that an error from an earlier call cannot satisfy the checks of
        // this one.
        log.Clear();
        bar.Setup(hp);
        EXPECT_TRUE(log.ExpectError("HP cannot be less than 1"));
        EXPECT_EQ(bar.CurrentHP(), hp) << "stored anyway";
        // The invalid maximum was stored but does not count as set up, so the update is refused
        // and the fill stays at 0.4.
        bar.UpdateUI(0);
        EXPECT_TRUE(log.ExpectError("HP not initialized"));
        EXPECT_FLOAT_EQ(Fill(), 0.4f);
    }
}

TEST_F(HPBarHandlerTest, WithoutAForegroundImageTheHitPointsAreStillKept) {
    HPBarHandler& bar = MakeBar(false);
    bar.Setup(5);
    bar.UpdateUI(2);
    EXPECT_TRUE(log.ExpectError("Missing HP Foreground Image"));
    EXPECT_EQ(bar.CurrentHP(), 2);
    // The image was never wired to the bar, so it keeps the full fill it started with.
    EXPECT_FLOAT_EQ(Fill(), 1);
}

TEST_F(HPBarHandlerTest, TheBarTurnsWithTheCameraWhateverTheUnitsRotation) {
    MakeBar();
    Frames();
    Platform::Transform& view = camera.Transform();
    // The bar looks back along the camera's view, so the two forward axes are opposite while the
    // up axes agree.
    ExpectAxis(barObject.Transform().Forward(), -view.Forward());
    ExpectAxis(barObject.Transform().Up(), view.Up());

    // A unit turning during the frame does not turn the bar away from the screen.
    unit.Transform().SetRotation(glm::angleAxis(glm::radians(-45.0f), glm::vec3(0, 1, 0)));
    // This view is also rolled by 5 degrees, so the bar has to copy the camera's up axis and not
    // just the vertical.
    view.SetRotation(glm::quat(glm::radians(glm::vec3(20, 30, 5))));
    Frames();
    ExpectAxis(barObject.Transform().Forward(), -view.Forward());
    ExpectAxis(barObject.Transform().Up(), view.Up());
}

TEST_F(HPBarHandlerTest, ABarThatDoesNotFaceTheCameraKeepsItsParentsRotation) {
    MakeBar(true, false);
    Frames(3);
    ExpectAxis(barObject.Transform().Forward(), unit.Transform().Forward());
    ExpectAxis(barObject.Transform().Up(), unit.Transform().Up());
}

// A body that shrinks as it is hit (the boss) takes its bar down with it: the bar stays the same share of
// the body's height over the unit, and shrinks too, down to its smallest size.
TEST_F(HPBarHandlerTest, ABarThatFollowsABodyKeepsToItsSize) {
    SceneObject& body = Create("Body");
    body.Transform().SetParent(unit.TransformRef(), false);
    body.Transform().SetLocalScale(glm::vec3(4));
    HPBarHandler& bar = MakeBar();
    data.objects["body"] = body.shared_from_this();
    data.Set(bar, "_sizeOf", {{"ref", "body"}});
    data.objects.clear();
    // The first frame runs with the body at its full scale of 4; the sizes below are shares of
    // that.
    Frames();
    struct Case {
        float bodyScale;
        float height;
        float barScale;
    };
    // At scale 2 the body has half its size, so the height falls from 2.5 to 1.25 and the bar's
    // scale to 0.5. At 0.4 the share is 0.1: the height follows to 0.25, but the scale stops at
    // its smallest, 0.35. At 0 the bar comes down to the unit's origin and still keeps that scale.
    for (auto [bodyScale, height, barScale] :
         {Case{4, 2.5f, 1}, Case{2, 1.25f, 0.5f}, Case{0.4f, 0.25f, 0.35f}, Case{0, 0, 0.35f}}) {
        SCOPED_TRACE(bodyScale);
        body.Transform().SetLocalScale(glm::vec3(bodyScale));
        Frames();
        EXPECT_NEAR(barObject.Transform().LocalPosition().y, height, 1e-5f);
        EXPECT_NEAR(barObject.Transform().LocalScale().x, barScale, 1e-5f);
    }
}

TEST_F(HPBarHandlerTest, HealthDrivesTheBar) {
    HPBarHandler& bar = MakeBar();
    auto& health = unit.Add<Health>();
    data.objects["bar"] = barObject.shared_from_this();
    data.Set(health, "_hpBarHandler", {{"ref", "bar"}});
    data.objects.clear();
    health.Setup(4);
    health.MeleeAttackTargetTakeDamage(1);
    // One point of 4 is lost, so 3 / 4 is left.
    EXPECT_FLOAT_EQ(Fill(), 0.75f);
    // Takes all the points that are left at once, however many there are.
    health.MeleeAttackSuicide();
    EXPECT_FLOAT_EQ(Fill(), 0);
    EXPECT_EQ(bar.CurrentHP(), 0);
}

// The hit is announced while the unit still has the points it had; the bar drops after.
TEST_F(HPBarHandlerTest, TheHitIsAnnouncedBeforeTheHitPointsDrop) {
    HPBarHandler& bar = MakeBar();
    auto& health = unit.Add<Health>();
    data.objects["bar"] = barObject.shared_from_this();
    data.Set(health, "_hpBarHandler", {{"ref", "bar"}});
    data.objects.clear();
    health.Setup(3);
    std::vector<int> seenAtHit;
    // Reads the bar from inside the event, so each entry holds the points from before that hit.
    health.OnMeleeAttackReceived().AddListener([&] { seenAtHit.push_back(bar.CurrentHP()); });
    for (int hit = 0; hit < 3; ++hit) health.MeleeAttackTargetTakeDamage(1);
    // Had the points dropped first, the list would read 2, 1, 0.
    EXPECT_EQ(seenAtHit, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(bar.CurrentHP(), 0);
}

}  // namespace
