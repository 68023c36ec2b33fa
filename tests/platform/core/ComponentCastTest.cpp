#include <gtest/gtest.h>

#include <utility>

#include "platform/core/Component.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

struct Shape : Component {};
struct Ball : Shape {};
// Seen through a second base, which lies at an offset from the component.
struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
struct Speaker : Component, Listener {};
struct Plain : Component {};
template <int N>
struct Kind : Component {};

template <int... N>
void AddKinds(SceneObject& object, std::integer_sequence<int, N...>) {
    (object.Add<Kind<N>>(), ...);
}

class ComponentCastTest : public Testing::WorldTest {};

// Look-ups by type find a component as itself, as a base and as a second base (the right subobject),
// and nothing where there is none, the first time for a dynamic type and every time after, on objects
// made in any order.
TEST_F(ComponentCastTest, FindsComponentsByEveryTypeTheyAreAsDynamicCastDoes) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        SceneObject& object = Create("Object");
        auto& plain = object.Add<Plain>();
        auto& speaker = object.Add<Speaker>();
        auto& ball = object.Add<Ball>();
        EXPECT_EQ(object.Get<Ball>().Get(), &ball);
        EXPECT_EQ(object.Get<Shape>().Get(), static_cast<Shape*>(&ball));
        EXPECT_EQ(object.Get<Plain>().Get(), &plain);
        EXPECT_EQ(object.Get<Component>().Get(), static_cast<Component*>(&plain));
        Listener* listener = object.Get<Listener>().Get();
        ASSERT_EQ(listener, static_cast<Listener*>(&speaker));
        ++listener->heard;
        EXPECT_EQ(speaker.heard, 1);
        EXPECT_EQ(object.GetAll<Component>().size(), 3u);
        EXPECT_EQ(object.GetAll<Shape>().size(), 1u);

        SceneObject& other = Create("Other");
        other.Add<Plain>();
        EXPECT_FALSE(other.Get<Shape>());
        EXPECT_FALSE(other.Get<Listener>());
        EXPECT_TRUE(other.GetAll<Ball>().empty());
    }
}

// Past the first few dynamic types, the outcomes of the ones known before stay found.
TEST_F(ComponentCastTest, ManyDynamicTypesKeepTheirOutcomes) {
    SceneObject& object = Create("Object");
    AddKinds(object, std::make_integer_sequence<int, 40>());
    auto& ball = object.Add<Ball>();
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(object.Get<Shape>().Get(), static_cast<Shape*>(&ball));
        EXPECT_EQ(object.Get<Kind<7>>().Get(), object.Components()[7].get());
        EXPECT_EQ(object.Get<Kind<39>>().Get(), object.Components()[39].get());
        EXPECT_FALSE(object.Get<Listener>());
    }
}

}  // namespace
