/*
 * Checks templates: JSON files of objects that a scene names in a field and that are cloned into
 * the world on request. Each test writes its templates, loads a scene whose spawner probe refers
 * to one, then takes the reference from that probe and clones it. Loading the scene already reads
 * and checks the template, so bad templates show up as refused scenes, and cloning needs the
 * loaded scene to supply the reference.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/Scenes.h"
#include "tests/platform/data/DataTest.h"

using namespace Platform;
using namespace DataTesting;

namespace {

class JsonTemplateTest : public DataTest {
protected:
    // A scene whose one probe names `path` as its template.
    bool LoadSceneNaming(const std::string& path) {
        // The path goes into the JSON text as it is, so it must not contain quotes or backslashes.
        return LoadScene(R"([{"id": "spawner", "components": [{"type": "Probe", "unit": {"template": ")" +
                         path + R"("}}]}])");
    }
    // Needs a loaded scene with an object named spawner that has a probe, since ProbeOf
    // dereferences what it finds.
    TemplateRef Unit() { return ProbeOf("spawner").unit; }
};

// A root with a child; the root's probe refers to the child and to an asset.
constexpr const char* Soldier = R"([
  {"id": "body", "position": [9, 9, 9], "scale": [1, 2, 1],
   "components": [{"type": "Probe", "peer": {"ref": "head", "component": "Probe"}, "anchor": {"ref": "head"},
                   "tuning": {"asset": "settings/tuning.json"},
                   "clicked": [{"target": "head", "component": "Probe", "call": "Ping"}]}]},
  {"id": "head", "parent": "body", "position": [0, 1, 0], "components": [{"type": "Probe"}]}
])";

TEST_F(JsonTemplateTest, EachCloneIsBuiltAgainWithRefsToItsOwnObjects) {
    Write("templates/soldier.json", Soldier);
    Write("settings/tuning.json", "{}");
    ASSERT_TRUE(LoadSceneNaming("templates/soldier.json"));
    ASSERT_TRUE(Unit());
    EXPECT_EQ(Unit()->Path(), "templates/soldier.json");
    // The one created probe is the spawner's own.
    EXPECT_EQ(Probe::created, 1);  // checking the template made nothing live

    glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    auto first = Scenes::Clone(Unit(), {1, 0, 0}, turned);
    auto second = Scenes::Clone(Unit(), {5, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(first && second);
    // The spawner's probe plus two in each of the two clones: 1 + 2 * 2 = 5.
    EXPECT_EQ(Probe::created, 5);  // OnCreate ran inside Clone

    for (auto* clone : {first.Get(), second.Get()}) {
        auto& probe = *clone->Get<Probe>();
        SceneObject& head = clone->Transform().Children().at(0)->Object();
        EXPECT_EQ(probe.peer.Get(), head.Get<Probe>().Get());
        EXPECT_EQ(probe.anchor.Get(), &head.Transform());
        EXPECT_EQ(clone->Transform().LocalScale(), glm::vec3(1, 2, 1));  // the file's scale is kept
        EXPECT_EQ(head.Transform().LocalPosition(), glm::vec3(0, 1, 0));
        // Each head must end at one ping. If both clones were bound to the same head, the second
        // round would find two.
        probe.clicked.Invoke();
        EXPECT_EQ(head.Get<Probe>()->pings, 1);
    }
    EXPECT_EQ(first->Transform().Position(), glm::vec3(1, 0, 0));  // placed where asked, not at [9, 9, 9]
    // Forward is +z before turning, and a quarter turn about y carries it to +x.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(first->Transform().Forward(), glm::vec3(1, 0, 0), 1e-5f)));
    // Objects are built anew for each clone, but the asset they name is shared: the pointers are
    // equal.
    EXPECT_EQ(first->Get<Probe>()->tuning, second->Get<Probe>()->tuning);
    EXPECT_EQ(first->OwnerScene(), &world.ActiveScene());
}

TEST_F(JsonTemplateTest, IsReadOncePerPath) {
    Write("templates/soldier.json", Soldier);
    Write("settings/tuning.json", "{}");
    // The two spellings of the path differ only by "./" and have to give the same template.
    ASSERT_TRUE(LoadScene(R"([
      {"id": "spawner", "components": [{"type": "Probe", "unit": {"template": "templates/soldier.json"}}]},
      {"id": "other", "components": [{"type": "Probe", "unit": {"template": "templates/./soldier.json"}}]}
    ])"));
    EXPECT_EQ(Unit(), ProbeOf("other").unit);
    // Clones come from the parsed data, not from the file.
    Write("templates/soldier.json", "garbage");
    EXPECT_TRUE(Scenes::Clone(Unit(), {}, glm::quat(1, 0, 0, 0)));
}

// The chain runs from squad to soldier, then through the soldier's tuning asset to shot, so a
// reference held by an asset must be as usable as one held by a component.
TEST_F(JsonTemplateTest, TemplatesMayNameTemplates) {
    Write("templates/soldier.json", Soldier);
    Write("settings/tuning.json", R"({"unit": {"template": "templates/shot.json"}})");
    Write("templates/shot.json", R"([{"id": "shot", "components": [{"type": "Marker"}]}])");
    Write(
        "templates/squad.json",
        R"([{"id": "leader", "components": [{"type": "Probe", "unit": {"template": "templates/soldier.json"}}]}])");
    ASSERT_TRUE(LoadSceneNaming("templates/squad.json"));
    auto leader = Scenes::Clone(Unit(), {}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(leader);
    auto soldier = Scenes::Clone(leader->Get<Probe>()->unit, {}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(soldier);
    auto shot = Scenes::Clone(soldier->Get<Probe>()->tuning->unit, {}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->Get<Marker>());
}

TEST_F(JsonTemplateTest, RefusesBadTemplates) {
    struct Case {
        const char* what;
        const char* file;
        const char* line;
    };
    // The expected lines leave out the part about the spawner's field, which the loop puts in
    // front. Errors nest by file: in the last case the scene's field leads to unit.json, whose
    // field leads to b.json, whose field names unit.json again. The closing chain lists the paths
    // in the order they were entered, with the repeated one at both ends.
    const Case cases[] = {
        {"no objects", "[]", "templates/unit.json: a template needs at least one object"},
        {"two roots", R"([{"id": "a"}, {"id": "b"}])",
         "templates/unit.json: object 'b', field 'parent': a template has one root, and it is 'a'"},
        {"bad field", R"([{"id": "a", "components": [{"type": "Probe", "count": "x"}]}])",
         "templates/unit.json: object 'a' (Probe), field 'Probe.count': expected a whole number, found "
         "string"},
        {"names itself",
         R"([{"id": "a", "components": [{"type": "Probe", "unit": {"template": "templates/unit.json"}}]}])",
         "templates/unit.json: object 'a' (Probe), field 'Probe.unit': "
         "'templates/unit.json' names itself through templates/unit.json -> templates/unit.json"},
        {"cycle through another",
         R"([{"id": "a", "components": [{"type": "Probe", "unit": {"template": "templates/b.json"}}]}])",
         "templates/unit.json: object 'a' (Probe), field 'Probe.unit': templates/b.json: object 'b' (Probe), "
         "field 'Probe.unit': "
         "'templates/unit.json' names itself through templates/unit.json -> templates/b.json -> "
         "templates/unit.json"},
    };
    Write("templates/b.json",
          R"([{"id": "b", "components": [{"type": "Probe", "unit": {"template": "templates/unit.json"}}]}])");
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        log.Clear();
        // The same path gets new contents for each case. That works only because LoadScene opens a
        // fresh loader with empty caches; a loader kept from the case before would go on using the
        // template it had read.
        Write("templates/unit.json", bad.file);
        EXPECT_FALSE(LoadSceneNaming("templates/unit.json"));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Errors()[0],
                  std::string("scenes/test.json: object 'spawner' (Probe), field 'Probe.unit': ") + bad.line);
        ExpectNothingLoaded();
    }
    log.Clear();
}

// Null is a valid value for a template field and leaves the reference empty. Cloning an empty
// reference yields an empty result, so callers have to test what they get back.
TEST_F(JsonTemplateTest, EmptyTemplateClonesNothing) {
    ASSERT_TRUE(LoadScene(R"([{"id": "spawner", "components": [{"type": "Probe", "unit": null}]}])"));
    EXPECT_FALSE(Unit());
    EXPECT_FALSE(Scenes::Clone(Unit(), {}, glm::quat(1, 0, 0, 0)));
}

}  // namespace
