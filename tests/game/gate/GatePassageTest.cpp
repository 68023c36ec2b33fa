#include "game/gate/GatePassage.h"
#include "tests/support/WorldTest.h"

namespace {

class GatePassageTest : public Testing::WorldTest {
protected:
    GatePassage& Opening(const std::string& name) { return Create(name).Add<GatePassage>(); }
    std::vector<std::string> NamesInLevel() {
        std::vector<std::string> names;
        for (auto& passage : GatePassage::InLevel()) names.push_back(passage->Object().Name());
        return names;
    }
};

// The openings are kept as they are made, and handed out only while they may be walked through.
TEST_F(GatePassageTest, TheLevelsOpeningsAreTheActiveOnesThatStay) {
    EXPECT_TRUE(GatePassage::InLevel().empty());
    GatePassage& left = Opening("Left");
    GatePassage& right = Opening("Right");
    EXPECT_EQ(NamesInLevel(), (std::vector<std::string>{"Left", "Right"}));

    right.Object().SetActive(false);
    EXPECT_EQ(NamesInLevel(), (std::vector<std::string>{"Left"}));
    right.Object().SetActive(true);
    world.Destroy(left.Object());
    EXPECT_EQ(NamesInLevel(), (std::vector<std::string>{"Right"})) << "from the moment it is destroyed";
    Frames();
    EXPECT_EQ(NamesInLevel(), (std::vector<std::string>{"Right"}));
    Opening("Late");
    EXPECT_EQ(NamesInLevel(), (std::vector<std::string>{"Right", "Late"}));
}

// One on an object never made active joins when it first becomes active, as FindAll would see it.
TEST_F(GatePassageTest, AnOpeningJoinsWhenItsObjectFirstBecomesActive) {
    auto& object = Create("Hidden");
    object.SetActive(false);
    object.Add<GatePassage>();
    EXPECT_TRUE(GatePassage::InLevel().empty());
    object.SetActive(true);
    EXPECT_EQ(NamesInLevel(), (std::vector<std::string>{"Hidden"}));
}

}  // namespace
