/*
 * Checks which of two death events a soldier raises when its trigger collider meets a gate door,
 * and which contacts it survives. Most tests hand a door's collider straight to OnTriggerContact,
 * and one lets physics find the contact. Both events append to one shared string, so a single
 * comparison covers the kind, number and order of the deaths and the soldier's condition at that
 * moment.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/gate/SoldierDeathByGate.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/gate/GateWorld.h"

namespace {

class SoldierDeathByGateTest : public Testing::GateWorld {
protected:
    void AddToLevelScene(Testing::SceneBuilder& scene) override {
        if (secondGate) Testing::AddGate(scene, "SecondGate", {20, 0, 0});
    }

    // A soldier whose listeners note the kind of death and whether it had already left play.
    SoldierDeathByGate& NewSoldier() {
        auto& object = Create("Soldier");
        object.SetTag("Enemy");
        // Ten units short of the doors at z = 0, so frames can pass without a contact until a test
        // brings one about.
        object.Transform().SetPosition({0, 0, -10});
        object.Add<Platform::BoxCollider>().SetTrigger(true);
        auto& death = object.Add<SoldierDeathByGate>();
        death.OnKilledByGate.AddListener([this, &object] { Note("plain", object); });
        death.OnKilledByGateBonus.AddListener([this, &object] { Note("bonus", object); });
        return death;
    }
    void Note(const std::string& kind, Platform::SceneObject& soldier) {
        // A soldier still in play would read "plain active kept;". The bare "plain;" that the
        // tests expect therefore means it was switched off and marked for destruction before the
        // listeners ran.
        deaths +=
            kind + (soldier.ActiveSelf() ? " active" : "") + (soldier.IsDestroying() ? "" : " kept") + ";";
    }
    // Takes the gate's first child as the door and dereferences it unchecked, so the gate needs a
    // child that carries a collider.
    static Platform::Collider& DoorOf(Gate& gate) {
        return *gate.Transform().Children().front()->Object().Get<Platform::Collider>();
    }

    // Read while the level scene is built, so a test has to set it before StartGame.
    bool secondGate = false;
    std::string deaths;
};

TEST_F(SoldierDeathByGateTest, ClosingGateKillsBetweenTheDoorsAnyOtherSidePlainly) {
    struct Case {
        GateState state;
        const char* expected;
    };
    const Case cases[] = {
        {GateState::Close, "plain;"},
        {GateState::Opening, "plain;"},
        {GateState::Open, "plain;"},
        {GateState::Closing, "bonus;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Platform::NameOf(c.state)));
        StartGame();
        // One switch and one frame catch the gate in mid-swing: from closed it is Opening, from
        // settled open it is Closing. Settling after the switch would end the swing and lose the
        // state under test.
        if (c.state == GateState::Opening || c.state == GateState::Closing) {
            if (c.state == GateState::Closing) OpenGate();
            TheGate().SwitchState();
            Frames();
        } else if (c.state == GateState::Open) {
            OpenGate();
        }
        ASSERT_EQ(TheGate().GateState(), c.state);
        deaths.clear();
        NewSoldier().OnTriggerContact(DoorOf(TheGate()));
        EXPECT_EQ(deaths, c.expected) << "raised once, on a soldier already out of play";
    }
}

TEST_F(SoldierDeathByGateTest, TheTouchedGateDecidesNotTheOther) {
    secondGate = true;
    StartGame();
    // The "Gate" tag sits on a child of the object that holds the Gate component, hence the step
    // to the parent. The assertion below makes sure this is not the registry's gate.
    auto& second = *Platform::World::Current()
                        .FindObjectsWithTag("Gate")
                        .back()
                        ->Transform()
                        .Parent()
                        ->Object()
                        .Get<Gate>();
    ASSERT_NE(&second, &TheGate());
    // The registry's gate ends fully open while the second one is closing. A soldier that asked
    // the registry instead of the touched door would die plainly both times.
    OpenGate();
    second.SetState(true);
    Settle();
    second.SetState(false);
    Frames();

    NewSoldier().OnTriggerContact(DoorOf(second));
    NewSoldier().OnTriggerContact(DoorOf(TheGate()));
    EXPECT_EQ(deaths, "bonus;plain;");
}

TEST_F(SoldierDeathByGateTest, PhysicsContactWithADoorKills) {
    StartGame();
    auto& death = NewSoldier();
    // A handle that turns false once the soldier is gone. It is taken before the kill because the
    // `death` reference must not be used afterwards.
    auto soldier = death.Self();
    Frames();
    ASSERT_EQ(deaths, "");
    death.Transform().SetPosition({2.5f, 2, 0});
    Frames();
    EXPECT_EQ(deaths, "plain;");
    EXPECT_FALSE(soldier) << "destroyed at the end of the frame";
}

TEST_F(SoldierDeathByGateTest, ContactsOutsidePlayOrWithOtherThingsAreSurvived) {
    StartGame();
    auto& ground = Create("Ground");
    ground.SetTag("Battleground");
    auto& groundCollider = ground.Add<Platform::BoxCollider>();
    auto& stray = Create("Stray");
    stray.SetTag("Gate");
    auto& strayCollider = stray.Add<Platform::BoxCollider>();

    auto& soldier = NewSoldier();
    // The ground lacks the gate tag and is passed over quietly. The stray has the tag but no Gate
    // behind it, which logs an error and still spares the soldier.
    soldier.OnTriggerContact(groundCollider);
    soldier.OnTriggerContact(strayCollider);
    EXPECT_TRUE(log.ExpectError("Missing expected Gate component"));

    NewAlly();  // keeps the final fight going once the boss is in
    Manager().FinalFight();
    Frames(2);
    ASSERT_EQ(Manager().GameState(), GameState::FinalFight);
    // A real door this time, so what spares the soldier is the state of the match.
    soldier.OnTriggerContact(DoorOf(TheGate()));
    EXPECT_EQ(deaths, "");
    EXPECT_TRUE(soldier.Object().ActiveSelf());
    EXPECT_FALSE(soldier.Object().IsDestroying());
}

}  // namespace
