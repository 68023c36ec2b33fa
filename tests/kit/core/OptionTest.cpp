/*
 * Pins down the rules of Option, which holds either Some contents or none, with tables of
 * expressions and expected results and with small tests of its mapping methods. A thread through
 * them is that none and a missing reference are different things: Some around a null pointer is
 * still Some, although its hash is 0 like that of none. Call counters show that a mapping or a
 * default factory runs when it is needed and not otherwise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "kit/core/Option.h"

using namespace ZeltoGameKit::Core;

namespace {

enum class Door { Open, Closed };
constexpr Platform::EnumName<Door> DoorNames[] = {{Door::Open, "Open"}, {Door::Closed, "Closed"}};
// The unnamed parameter selects this overload by type. The span stays valid because the array has
// static storage. A value with no entry, such as 7, is printed as its number.
std::span<const Platform::EnumName<Door>> EnumNames(Door) {
    return DoorNames;
}

// The virtual destructor makes the type polymorphic, so the runtime type can be asked when OfType
// narrows a Base pointer.
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};
struct Other : Base {};

struct Case {
    const char* name;
    bool actual;
    bool expected;
};

TEST(OptionTest, EqualityRules) {
    // Default construction gives none, not Some(0), which is why none == 0 is false in the table.
    const Option<int> none;
    const std::shared_ptr<int> missing;
    // Nesting counts: Some(Some(5)) equals Some(Some(5)) but not Some(5). A nested none is
    // special, since Some(none) equals a none of int, yet it does not equal None::Value. The
    // results are computed while the table is built, and the loop then names the failing row.
    const Case cases[] = {
        {"Some(5) == 5", Some(5) == 5, true},
        {"5 == Some(5)", 5 == Some(5), true},
        {"Some(5) == 6", Some(5) == 6, false},
        {"Some(5) != 5", Some(5) != 5, false},
        {"none == 5", none == 5, false},
        {"none == 0 (the default is no value)", none == 0, false},
        {"none != 5", none != 5, true},
        {"Some(5) equals Some(5)", Some(5).Equals(Some(5)), true},
        {"Some(5) equals Some(6)", Some(5).Equals(Some(6)), false},
        {"Some(5) == none", Some(5) == none, false},
        {"none == Some(5)", none == Some(5), false},
        {"none == none", none == Option<int>(), true},
        {"none == None::Value", none == None::Value, true},
        {"None::Value == none", None::Value == none, true},
        {"Some(5) == None::Value", Some(5) == None::Value, false},
        {"Some(5) != None::Value", Some(5) != None::Value, true},
        {"None::Value equals itself", None::Value.Equals(None::Value), true},
        {"None::Value equals a none of another type", None::Value.Equals(Option<std::string>()), true},
        {"None::Value equals a Some", None::Value.Equals(Some(1)), false},
        {"None::Value equals a plain value", None::Value.Equals(0), false},
        {"None::Value equals a missing reference", None::Value.Equals(missing), false},
        {"Some(missing) == missing", Some(missing) == missing, true},
        {"Some(missing) == none", Some(missing) == Option<std::shared_ptr<int>>(), false},
        {"Some(Some(5)) == Some(5) does not unwrap the argument", Some(Some(5)) == Some(5), false},
        {"Some(Some(5)) equals Some(5) does not unwrap either", Some(Some(5)).Equals(Some(5)), false},
        {"Some(none) == none: a none equals any none", Some(Option<int>()) == Option<int>(), true},
        {"Some(Some(5)) == Some(Some(5)) by the typed rule", Some(Some(5)) == Some(Some(5)), true},
        {"Some(Some(5)) == Some(Some(6))", Some(Some(5)) == Some(Some(6)), false},
        {"Some(Some(5)) == none of int is a plain value", Some(Some(5)) == none, false},
        {"Some(None) == None::Value is not none", Some(Option<int>()) == None::Value, false},
        {"Some(Closed) == Closed", Some(Door::Closed) == Door::Closed, true},
    };
    for (const auto& test : cases) EXPECT_EQ(test.actual, test.expected) << test.name;
}

TEST(OptionTest, TextForms) {
    // An empty std::optional inside Some is printed like a null pointer, while an empty Option is
    // printed as None, alone or nested.
    const std::pair<std::string, std::string> cases[] = {
        {Some(5).ToString(), "Some(5)"},
        {Some(-1.5f).ToString(), "Some(-1.5)"},
        {Some(std::string("gate")).ToString(), "Some(gate)"},
        {Some(Door::Closed).ToString(), "Some(Closed)"},
        {Some(static_cast<Door>(7)).ToString(), "Some(7)"},
        {Some(std::shared_ptr<int>()).ToString(), "Some(<null>)"},
        {Some(std::make_shared<int>(3)).ToString(), "Some(3)"},
        {Some(Platform::Ref<Base>()).ToString(), "Some(<null>)"},
        {Some(std::optional<int>()).ToString(), "Some(<null>)"},
        {Some(Some(2)).ToString(), "Some(Some(2))"},
        {Some(Option<int>()).ToString(), "Some(None)"},
        {Option<int>().ToString(), "None"},
        {Option<std::shared_ptr<int>>().ToString(), "None"},
        {None::Value.ToString(), "None"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(OptionTest, HashIsTheContentsOrZero) {
    EXPECT_EQ(Some(5).Hash(), std::hash<int>{}(5));
    EXPECT_EQ(Some(std::string("a")).Hash(), std::hash<std::string>{}("a"));
    EXPECT_EQ(Option<int>().Hash(), 0u);
    EXPECT_EQ(Some(std::shared_ptr<int>()).Hash(), 0u);
    EXPECT_EQ(Some(Platform::Ref<Base>()).Hash(), 0u);
    EXPECT_EQ(None::Value.Hash(), 0u);
    auto target = std::make_shared<int>(1);
    EXPECT_EQ(Some(target).Hash(), Some(target).Hash());
}

TEST(OptionTest, MapWrapsEveryResultAndSkipsNone) {
    int calls = 0;
    auto doubled = Some(5).Map([&](int value) {
        ++calls;
        return value * 2.5;
    });
    EXPECT_EQ(doubled, 12.5);
    auto toMissing = Some(5).Map([](int) { return std::shared_ptr<int>(); });
    EXPECT_FALSE(toMissing.IsNone());
    EXPECT_EQ(toMissing.Content(), nullptr);
    EXPECT_TRUE(Option<int>().Map([&](int value) { return ++calls + value; }).IsNone());
    EXPECT_EQ(calls, 1);
}

TEST(OptionTest, MapOptionalReturnsTheMappingAsIsAndSkipsNone) {
    // Gives half of an even number and none for an odd one. MapOptional hands this Option back
    // unwrapped, so 8 gives Some(4); Map would wrap it again into Some(Some(4)).
    auto evenHalf = [](int value) -> Option<int> {
        if (value % 2) return None::Value;
        return value / 2;
    };
    EXPECT_EQ(Some(8).MapOptional(evenHalf), 4);
    EXPECT_TRUE(Some(7).MapOptional(evenHalf).IsNone());
    int calls = 0;
    EXPECT_TRUE(Option<int>().MapOptional([&](int value) { return Some(++calls + value); }).IsNone());
    EXPECT_EQ(calls, 0);
}

TEST(OptionTest, ReduceCallsTheFactoryOnlyForNoneAndAnewEachTime) {
    int calls = 0;
    // The result changes on each call, 100 and then 200, so a cached default would show up as a
    // second 100.
    auto factory = [&] { return ++calls * 100; };
    EXPECT_EQ(Some(5).Reduce(factory), 5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Option<int>().Reduce(factory), 100);
    EXPECT_EQ(Option<int>().Reduce(factory), 200);
    EXPECT_EQ(Some(5).Reduce(9), 5);
    EXPECT_EQ(Option<int>().Reduce(9), 9);
}

TEST(OptionTest, OfTypeNarrowsReferencesAndOtherwiseGivesNone) {
    std::shared_ptr<Base> derived = std::make_shared<Derived>();
    std::shared_ptr<Base> other = std::make_shared<Other>();

    auto narrowed = Some(derived).OfType<std::shared_ptr<Derived>>();
    ASSERT_FALSE(narrowed.IsNone());
    EXPECT_EQ(narrowed.Content(), derived);

    // A failed narrowing of a reference keeps the Some and puts null in it. None comes back when
    // there was no value, or for unrelated plain types such as int to string below.
    auto mismatch = Some(other).OfType<std::shared_ptr<Derived>>();
    ASSERT_FALSE(mismatch.IsNone());
    EXPECT_EQ(mismatch.Content(), nullptr);

    EXPECT_TRUE(Option<std::shared_ptr<Base>>().OfType<std::shared_ptr<Derived>>().IsNone());
    EXPECT_TRUE(Some(5).OfType<std::string>().IsNone());
    EXPECT_EQ(Some(5).OfType<int>(), 5);

    Derived raw;
    Base* basePointer = &raw;
    // Raw pointers follow the same rule as shared ones: the address on a match, Some of null on a
    // mismatch.
    EXPECT_EQ(Some(basePointer).OfType<Derived*>(), &raw);
    EXPECT_EQ(Some(basePointer).OfType<Other*>(), nullptr);
}

}  // namespace
