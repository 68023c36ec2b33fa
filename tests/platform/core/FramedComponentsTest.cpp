#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Scenes.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

using Journal = std::vector<std::string>;

// Notes "<label>.<kind>" for each frame; `then` runs once, in its first frame.
template <char Kind>
struct Noting : Component {
    std::shared_ptr<Journal> journal;
    std::string label;
    std::function<void()> then;
    void OnFrame() override {
        journal->push_back(label + "." + Kind);
        if (auto once = std::exchange(then, nullptr)) once();
    }
};
using A = Noting<'a'>;
using B = Noting<'b'>;

class FramedComponentsTest : public Testing::WorldTest {
protected:
    template <class T>
    T& Note(SceneObject& object, std::string label) {
        T& added = object.Add<T>();
        added.journal = journal;
        added.label = std::move(label);
        return added;
    }
    Journal Frame() {
        journal->clear();
        Frames(1);
        return *journal;
    }
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

// Within a type the scene's order, and the types in the scene order of their first components,
// whatever the order in which the components were added. A type whose first component went moves from
// the walk after the one that finds it gone.
TEST_F(FramedComponentsTest, WalksEachTypeInSceneOrder) {
    auto& first = Create("First");
    auto& second = Create("Second");
    auto& third = Create("Third");
    Note<B>(third, "third");
    Note<B>(second, "second");
    Note<A>(second, "second");
    Note<A>(first, "first");
    Note<B>(first, "first");
    Frames(1);
    EXPECT_EQ(Frame(), (Journal{"first.a", "second.a", "first.b", "second.b", "third.b"}));
    Scenes::Destroy(first);
    Frames(2);
    EXPECT_EQ(Frame(), (Journal{"second.b", "third.b", "second.a"}));
}

// What an OnFrame adds misses nothing and is not visited twice: it starts on the next step like any
// new component, at its place in the order.
TEST_F(FramedComponentsTest, ComponentsAddedDuringTheWalkJoinTheNextStep) {
    auto& first = Create("First");
    auto& second = Create("Second");
    Note<A>(second, "second").then = [&] {
        Note<A>(first, "first");
        Note<B>(second, "second");
        Note<A>(Create("Third"), "third");
    };
    Frames(1);
    EXPECT_EQ(*journal, (Journal{"second.a"}));
    EXPECT_EQ(Frame(), (Journal{"first.a", "second.a", "third.a", "second.b"}));
}

TEST_F(FramedComponentsTest, LeftAndDestroyedComponentsLeaveTheWalk) {
    auto& kept = Create("Kept");
    auto& doomed = Create("Doomed");
    auto& stays = Create("Stays");
    Note<A>(kept, "kept").then = [&] { kept.KeepAcrossLoads(); };
    Note<A>(doomed, "doomed");
    Note<A>(stays, "stays");
    Frames(1);
    EXPECT_EQ(*journal, (Journal{"kept.a", "doomed.a", "stays.a"}));
    EXPECT_EQ(Frame(), (Journal{"kept.a", "doomed.a", "stays.a"})) << "moved once: framed once, kept first";
    Scenes::Destroy(doomed);
    EXPECT_EQ(Frame(), (Journal{"kept.a", "stays.a"})) << "a doomed object has no frames left";
    EXPECT_EQ(Frame(), (Journal{"kept.a", "stays.a"}));
}

}  // namespace
