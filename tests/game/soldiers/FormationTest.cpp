/*
 * Checks where the formation places its allies and how it gains, loses and hands over members. A
 * typical test clones allies, adds them and reads back the destination that the formation wrote
 * into an ally's SoldierMovement, since in the Menu state nobody walks there. SetUp has to load
 * scene 0 first, because TheFormation finds the formation through the registry. Spacing and column
 * count come from the shared settings, so a test changes them before it adds allies.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "game/soldiers/Formation.h"
#include "tests/game/soldiers/SoldiersWorld.h"

namespace {

class FormationTest : public Testing::SoldiersWorld {
protected:
    void SetUp() override { LoadToMenu(); }

    // NewAlly lets a frame pass for each clone, so the pointers refer to started soldiers. They
    // are not in the formation yet and stand at the default spot (0, 0, 40).
    std::vector<Ally*> Allies(int count) {
        std::vector<Ally*> allies;
        for (int i = 0; i < count; ++i) allies.push_back(&NewAlly());
        return allies;
    }
    static glm::vec3 Place(Ally* ally) { return ally->SoldierMovement()->FormationDestination(); }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct GridCase {
    int count;
    int index;
    glm::vec3 place;
};

TEST_F(FormationTest, GridCentresEveryRowByItsOwnLength) {
    // The expected places follow from a spacing of 3 and at most 10 columns. With 13 allies, row 0
    // takes 10 and row 1 the other 3, so index 10 is column 0 of a row of 3: x = (0 - (3 - 1) / 2)
    // * 3 = -3 and z = -3. A full row starts at -4.5 * 3 = -13.5.
    const GridCase cases[] = {
        {1, 0, {0, 0, 0}},         {3, 0, {-3, 0, 0}},       {3, 2, {3, 0, 0}},     {10, 0, {-13.5f, 0, 0}},
        {10, 9, {13.5f, 0, 0}},    {11, 10, {0, 0, -3}},     {13, 10, {-3, 0, -3}}, {13, 12, {3, 0, -3}},
        {20, 10, {-13.5f, 0, -3}}, {20, 19, {13.5f, 0, -3}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testing::Message() << "N = " << testCase.count << ", index " << testCase.index);
        auto allies = Allies(testCase.count);
        for (Ally* ally : allies) TheFormation().AddAlly(*ally);
        ExpectNear(Place(allies[testCase.index]), testCase.place);
        // Emptying the formation makes the next case count its indices from 0 again; the removed
        // allies themselves stay in the world.
        for (Ally* ally : allies) TheFormation().RemoveAlly(*ally);
        EXPECT_TRUE(TheFormation().Allies().empty());
    }
}

TEST_F(FormationTest, LosingAnAllyClosesTheGap) {
    auto allies = Allies(13);
    for (Ally* ally : allies) TheFormation().AddAlly(*ally);
    // The 12 allies left fill row 0 with 10 and row 1 with 2, so row 1 is centred anew at x = -1.5
    // and 1.5.
    TheFormation().RemoveAlly(*allies[4]);

    ASSERT_EQ(TheFormation().Allies().size(), 12u);
    ExpectNear(Place(allies[5]), {-1.5f, 0, 0});   // former index 5 is now index 4
    ExpectNear(Place(allies[10]), {13.5f, 0, 0});  // fills the end of row 0
    ExpectNear(Place(allies[11]), {-1.5f, 0, -3});
    ExpectNear(Place(allies[12]), {1.5f, 0, -3});
}

TEST_F(FormationTest, GridFollowsTheFormationPositionButNotItsRotation) {
    auto& transform = TheFormation().Transform();
    glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    transform.SetPositionAndRotation({10, 0, 5}, turned);
    settings->FormationDistanceBetweenAllies = 2;
    settings->FormationMaxColumns = 2;

    auto allies = Allies(3);
    for (Ally* ally : allies) TheFormation().AddAlly(*ally);

    // With spacing 2 and 2 columns, row 0 lies at x = 10 - 1 and 10 + 1. The single ally of row 1
    // is centred at x = 10 and stands at z = 5 - 2 = 3. Had the quarter turn rotated the grid, the
    // rows would run along z.
    ExpectNear(Place(allies[0]), {9, 0, 5});
    ExpectNear(Place(allies[1]), {11, 0, 5});
    ExpectNear(Place(allies[2]), {10, 0, 3});
    for (Ally* ally : allies) {
        glm::quat facing = ally->SoldierMovement()->FormationRotation();
        // A quaternion and its negation describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(facing, turned)), 1.0f, 1e-5f);
    }
}

TEST_F(FormationTest, AddAllyWalksWhileAddAlliesPlacesAtOnce) {
    Ally& walker = NewAlly({0, 0, 40});
    TheFormation().AddAlly(walker);
    EXPECT_EQ(walker.SoldierMovement()->Mode(), MovementMode::Formation);
    EXPECT_EQ(walker.Transform().Position(), glm::vec3(0, 0, 40)) << "AddAlly only sets the destination";

    TheFormation().AddAlly(walker);
    EXPECT_EQ(TheFormation().Allies().size(), 1u) << "an ally is held once";

    Ally& placed = NewAlly({5, 0, 40});
    TheFormation().AddAllies({placed.Self<Ally>()});
    EXPECT_EQ(placed.SoldierMovement()->Mode(), MovementMode::Formation);
    ExpectNear(placed.Transform().Position(), {1.5f, 0, 0});
    ExpectNear(walker.Transform().Position(), {-1.5f, 0, 0});  // a re-lay by AddAllies moves everyone
}

TEST_F(FormationTest, RemovingAnAllyThatIsNotHeldChangesNothing) {
    Ally& held = FormationAlly();
    Ally& stranger = NewAlly();
    TheFormation().RemoveAlly(stranger);
    ASSERT_EQ(TheFormation().Allies().size(), 1u);
    EXPECT_EQ(TheFormation().Allies().front().Get(), &held);
}

TEST_F(FormationTest, NearestAllyPrefersTheEarlierOneOnATie) {
    EXPECT_FALSE(TheFormation().GetNearestAlly({0, 0, 0})) << "an empty formation has no nearest ally";

    Ally& left = NewAlly({-2, 0, 0});
    Ally& right = NewAlly({2, 0, 0});
    Ally& far = NewAlly({0, 0, -9});
    // Distances are measured to where the allies stand, not to their grid places, as AddAlly
    // leaves them at their spawn points. Left and right are both 2 away from the origin, so the
    // order of this list decides the first query.
    for (Ally* ally : {&left, &right, &far}) TheFormation().AddAlly(*ally);

    EXPECT_EQ(TheFormation().GetNearestAlly({0, 0, 0}).Get(), &left);
    EXPECT_EQ(TheFormation().GetNearestAlly({1, 0, 0}).Get(), &right);
    EXPECT_EQ(TheFormation().GetNearestAlly({0, 0, -20}).Get(), &far);
}

TEST_F(FormationTest, FinalFightSendsEveryAllyAfterTheBossAndLetsGo) {
    settings->FinalFightSoldierSpeed = 12;
    auto allies = Allies(2);
    for (Ally* ally : allies) TheFormation().AddAlly(*ally);
    auto boss = world.Clone(Template("templates/boss"), bossDestination, glm::quat(1, 0, 0, 0));

    TheFormation().FinalFight(*boss->Get<EnemyBoss>());

    EXPECT_TRUE(TheFormation().Allies().empty());
    for (Ally* ally : allies) {
        auto movement = ally->SoldierMovement();
        EXPECT_EQ(movement->Mode(), MovementMode::MeleeAttack);
        EXPECT_EQ(movement->MeleeTarget().Get(), &boss->Transform());
        EXPECT_EQ(movement->Speed(), 12);
        EXPECT_EQ(ally->Get<Platform::NavigationAgent>()->Speed(), 12);
    }
    TheFormation().FinalFight(*boss->Get<EnemyBoss>());
    EXPECT_TRUE(TheFormation().Allies().empty());
}

}  // namespace
