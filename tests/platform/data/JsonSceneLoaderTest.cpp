/*
 * Follows scene data from JSON files in the assets folder to objects in the world, and checks the
 * exact error line when a step refuses. A build list maps indices to scene files, a library reads
 * and keeps parsed files, and the loader builds objects that the world then takes in. The tests
 * share the fixture's world, log and folder, so files have to be written before the library first
 * reads them. Refused loads must leave the world as it was.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "tests/platform/data/DataTest.h"

using namespace Platform;
using namespace DataTesting;

namespace {

// Adds nothing to DataTest; it only gives these tests a suite name of their own.
class JsonSceneLoaderTest : public DataTest {};

TEST_F(JsonSceneLoaderTest, BuildsObjectsPropertiesAndEveryKindOfField) {
    // The asset leaves out its delay, so that the default can be checked below.
    Write("settings/tuning.json", R"({"waves": 7, "title": "hard"})");
    // The root refers to "child" before that object appears in the list, so references can only be
    // settled once all the objects are known. The child names the same asset with an extra "./" in
    // its path, and the sleeper is inactive from the start.
    ASSERT_TRUE(LoadScene(R"([
      {"id": "root", "name": "Root", "tag": "Player", "layer": 5, "position": [1, 2, 3], "rotation": [0, 90, 0],
       "scale": [2, 2, 2],
       "components": [{"type": "Probe", "count": -4, "speed": 1.5, "label": "hi", "flag": true, "small": 255,
                       "offset": [1, 0, -1], "colour": [0.5, 0.25, 0, 1], "turn": [0, 0, 90], "mood": "Angry",
                       "other": {"ref": "child"}, "peer": {"ref": "child", "component": "Probe"},
                       "anchor": {"ref": "child"}, "tuning": {"asset": "settings/tuning.json"},
                       "clicked": [{"target": "child", "component": "Probe", "call": "Ping"}],
                       "counts": [1, 2, 3], "path": [{"at": [0, 0, 5], "wait": 2}, {"at": [1, 0, 0]}]}]},
      {"id": "child", "parent": "root", "position": [0, 0, 1],
       "components": [{"type": "Marker"}, {"type": "Probe", "tuning": {"asset": "settings/./tuning.json"}}]},
      {"id": "sleeper", "active": false, "components": [{"type": "Probe"}]}
    ])"));

    // One scene is in the world before the load, so the new one is the second, at index 1.
    ASSERT_EQ(world.LoadedScenes().size(), 2u);
    Scene& scene = *world.LoadedScenes()[1];
    EXPECT_EQ(scene.Name(), "test");
    EXPECT_EQ(scene.BuildIndex(), 0);
    // The inactive object counts too.
    ASSERT_EQ(scene.Objects().size(), 3u);
    EXPECT_EQ(scene.Objects()[2]->Name(), "sleeper");  // file order; the name defaults to the id

    // Objects are found by name: "Root" was given one that differs from its id, while "child" has
    // none and goes by its id.
    SceneObject& root = *Find("Root");
    EXPECT_EQ(root.Tag(), "Player");
    EXPECT_EQ(root.Layer(), 5);
    SceneObject& child = *Find("child");
    EXPECT_EQ(child.Transform().Parent().Get(), &root.Transform());
    // Local [0, 0, 1] under a root turned 90 degrees about y and scaled 2: two units along world +x.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child.Transform().Position(), glm::vec3(3, 2, 3), 1e-4f)));

    Probe& probe = ProbeOf("Root");
    EXPECT_EQ(probe.count, -4);
    EXPECT_FLOAT_EQ(probe.speed, 1.5f);
    EXPECT_EQ(probe.label, "hi");
    EXPECT_TRUE(probe.flag);
    // 255 is the largest value this field takes; the table of bad data has 256 refused.
    EXPECT_EQ(probe.small, 255);
    EXPECT_EQ(probe.offset, glm::vec3(1, 0, -1));
    EXPECT_EQ(probe.colour, glm::vec4(0.5f, 0.25f, 0, 1));
    // The rotation is given in degrees about x, y and z. A quarter turn about z carries +x to +y,
    // compared with a tolerance because the rotation is not exact in floats.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(probe.turn * glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), 1e-5f)));
    EXPECT_EQ(probe.mood, Mood::Angry);
    // The same form of reference gives different things: the object itself, the component named
    // beside it, or, for the anchor, the object's transform.
    EXPECT_EQ(probe.other.Get(), &child);
    EXPECT_EQ(probe.peer.Get(), child.Get<Probe>().Get());
    EXPECT_EQ(probe.anchor.Get(), &child.Transform());
    EXPECT_EQ(probe.counts, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(probe.path.size(), 2u);
    EXPECT_EQ(probe.path[0].at, glm::vec3(0, 0, 5));
    EXPECT_FLOAT_EQ(probe.path[1].wait, 0);  // absent: the default

    // Absent asset keys keep their defaults; one path (however written) is one shared asset.
    ASSERT_TRUE(probe.tuning);
    EXPECT_EQ(probe.tuning->waves, 7);
    EXPECT_EQ(probe.tuning->title, "hard");
    EXPECT_FLOAT_EQ(probe.tuning->delay, 0.5f);
    EXPECT_EQ(probe.tuning, ProbeOf("child").tuning);

    // The binding was written as target, component and operation names, so this call shows that
    // all three were resolved to the child's probe.
    probe.clicked.Invoke();
    EXPECT_EQ(ProbeOf("child").pings, 1);
    // Components of inactive objects are not created until the object becomes active.
    EXPECT_EQ(Probe::created, 2);
    // The count of 2 is the root's probe and the child's. The sleeper's probe can already be
    // found, but has not been created.
    EXPECT_FALSE(Find("sleeper")->Get<Probe>()->IsCreated());

    // A binding outlives its target harmlessly: once the target is gone, invoking calls nothing.
    world.Destroy(child);
    // Frames run between the destroy and the second call so that the target is really gone. The
    // reference to the child must not be used from here on.
    Frames();
    probe.clicked.Invoke();
}

TEST_F(JsonSceneLoaderTest, EmptySceneLoads) {
    EXPECT_TRUE(LoadScene("[]"));
    // An empty list is a valid scene and still counts as loaded, next to the one already there.
    EXPECT_EQ(world.LoadedScenes().size(), 2u);
}

// A scene checked before it is needed enters the world as it was built by the check, once: a later load
// builds it anew, and a scene never checked is built by its load.
TEST_F(JsonSceneLoaderTest, TheFirstLoadOfACheckedSceneTakesTheCheckedObjects) {
    Write(ScenePath, R"([{"id": "a", "components": [{"type": "Probe", "count": 3}]}, {"id": "b"}])");
    // The loader is opened by hand because the check has to come before the load, and the world
    // must be given this same loader to receive the objects it checked.
    auto loader = JsonSceneLoader::Open(NewLibrary());
    ASSERT_TRUE(loader);
    world.SetSceneLoader(loader);
    auto checked = loader->Check(0);
    ASSERT_TRUE(checked);
    ASSERT_EQ(checked->size(), 2u);
    // The address is kept to show later that the world holds this very object and not an equal
    // copy.
    SceneObject* built = (*checked)[0].get();
    EXPECT_EQ(Probe::created, 0) << "a checked scene is not live";

    ASSERT_TRUE(world.LoadNow(0));
    EXPECT_EQ(Find("a"), built);
    EXPECT_EQ(ProbeOf("a").count, 3);
    EXPECT_EQ(Probe::created, 1);
    // Changes the live object only. If the second load reused it, the count would read 99 and not
    // the 3 from the file.
    ProbeOf("a").count = 99;
    ASSERT_TRUE(world.LoadNow(0));
    ASSERT_TRUE(Find("a"));
    EXPECT_TRUE(Find("b"));
    EXPECT_EQ(ProbeOf("a").count, 3) << "the second load is built from the file";
    // One creation for each of the two loads; the check itself added none.
    EXPECT_EQ(Probe::created, 2);
}

// One row of the table: a label for the failure trace, the scene text, and the complete line
// expected in the log.
struct BadData {
    const char* what;
    const char* scene;
    const char* line;
};

// Every class of bad data is refused with one line that names the file, the object and the field.
TEST_F(JsonSceneLoaderTest, RefusesBadDataWithOneLine) {
    // This is well-formed JSON with a value of the wrong type, so the fault is found while the
    // asset's fields are read. Its line then names the scene, the field and the asset file.
    Write("settings/bad.json", R"({"waves": "many"})");
    // The rows go from the whole text down to single fields. An object with no id is named by its
    // position, as '#0'. In the first row the stray brace is the 13th character, hence column 13.
    // 18446744073709551615 is the largest unsigned 64-bit number and would turn into -1 if forced
    // into a signed one. 1e39 fits a double but not a float, whose largest is about 3.4e38, so the
    // range is checked against the field's own type. Fractions are refused, not rounded.
    const BadData cases[] = {
        {"malformed", R"([{"id": "a",}])",
         "scenes/test.json: malformed JSON: parse error at line 1, column 13: syntax error while parsing "
         "object key - "
         "unexpected '}'; expected string literal"},
        {"truncated", R"([{"id": "a")",
         "scenes/test.json: malformed JSON: parse error at line 1, column 12: syntax error while parsing "
         "object - "
         "unexpected end of input; expected '}'"},
        {"not a list", R"({"id": "a"})", "scenes/test.json: expected a list of objects, found object"},
        {"not an object", R"([3])", "scenes/test.json: object '#0': expected an object, found number"},
        {"missing id", R"([{"name": "a"}])",
         "scenes/test.json: object '#0', field 'id': every object needs an id"},
        {"duplicate id", R"([{"id": "a"}, {"id": "a"}])",
         "scenes/test.json: object 'a', field 'id': duplicate id 'a'"},
        {"unknown property", R"([{"id": "a", "colour": 1}])",
         "scenes/test.json: object 'a', field 'colour': no such field"},
        {"bad property", R"([{"id": "a", "position": [1, 2]}])",
         "scenes/test.json: object 'a', field 'position': expected a list of 3 numbers"},
        {"layer out of range", R"([{"id": "a", "layer": 32}])",
         "scenes/test.json: object 'a', field 'layer': 32 is not a layer from 0 to 31"},
        {"missing parent", R"([{"id": "a", "parent": "zz"}])",
         "scenes/test.json: object 'a', field 'parent': no object with id 'zz'"},
        {"parent cycle", R"([{"id": "a", "parent": "b"}, {"id": "b", "parent": "a"}])",
         "scenes/test.json: object 'a', field 'parent': its parents form a cycle"},
        {"own parent", R"([{"id": "a", "parent": "a"}])",
         "scenes/test.json: object 'a', field 'parent': its parents form a cycle"},
        {"component without type", R"([{"id": "a", "components": [{"count": 1}]}])",
         R"(scenes/test.json: object 'a', field 'components[0]': expected {"type": "TypeName", ...})"},
        {"unknown type", R"([{"id": "a", "components": [{"type": "Marker"}, {"type": "Nope"}]}])",
         "scenes/test.json: object 'a', field 'components[1].type': unknown component type 'Nope'"},
        {"unknown field", R"([{"id": "a", "components": [{"type": "Probe", "_nope": 1}]}])",
         "scenes/test.json: object 'a' (Probe), field 'Probe._nope': no such field"},
        {"wrong type", R"([{"id": "a", "components": [{"type": "Probe", "count": "three"}]}])",
         "scenes/test.json: object 'a' (Probe), field 'Probe.count': expected a whole number, found string"},
        {"fraction for a whole number", R"([{"id": "a", "components": [{"type": "Probe", "count": 1.5}]}])",
         "scenes/test.json: object 'a' (Probe), field 'Probe.count': expected a whole number, found number"},
        {"out of range", R"([{"id": "a", "components": [{"type": "Probe", "small": 256}]}])",
         "scenes/test.json: object 'a' (Probe), field 'Probe.small': 256 is out of range"},
        {"negative for unsigned", R"([{"id": "a", "components": [{"type": "Probe", "small": -1}]}])",
         "scenes/test.json: object 'a' (Probe), field 'Probe.small': -1 is out of range"},
        {"huge for signed",
         R"([{"id": "a", "components": [{"type": "Probe", "count": 18446744073709551615}]}])",
         "scenes/test.json: object 'a' (Probe), field 'Probe.count': 18446744073709551615 is out of range"},
        {"beyond a float", R"([{"id": "a", "components": [{"type": "Probe", "offset": [0, 1e39, 0]}]}])",
         "scenes/test.json: object 'a' (Probe), field 'Probe.offset[1]': 1e+39 is out of range"},
        {"bad list item", R"([{"id": "a", "components": [{"type": "Probe", "counts": [1, 2, "x"]}]}])",
         "scenes/test.json: object 'a' (Probe), field 'Probe.counts[2]': expected a whole number, found "
         "string"},
        {"bad inline member", R"([{"id": "a", "components": [{"type": "Probe", "path": [{"at": [0, 0]}]}]}])",
         "scenes/test.json: object 'a' (Probe), field 'Probe.path[0].at': expected a list of 3 numbers"},
        {"unknown enumerator", R"([{"id": "a", "components": [{"type": "Probe", "mood": "Sleepy"}]}])",
         "scenes/test.json: object 'a' (Probe), field 'Probe.mood': 'Sleepy' is not a known name"},
        {"missing ref target",
         R"([{"id": "a", "components": [{"type": "Probe", "other": {"ref": "ghost"}}]}])",
         "scenes/test.json: object 'a' (Probe), field 'Probe.other': no object with id 'ghost'"},
        {"ref without the component",
         R"([{"id": "a", "components": [{"type": "Probe", "peer": {"ref": "b"}}]}, {"id": "b", "components": [{"type": "Marker"}]}])",
         "scenes/test.json: object 'a' (Probe), field 'Probe.peer': object 'b' has no matching component"},
        {"event to an unknown operation",
         R"([{"id": "a", "components": [{"type": "Probe", "clicked": [{"target": "a", "component": "Probe", "call": "Nope"}]}]}])",
         "scenes/test.json: object 'a' (Probe), field 'Probe.clicked': Probe has no operation 'Nope'"},
        {"missing template",
         R"([{"id": "a", "components": [{"type": "Probe", "unit": {"template": "templates/ally.json"}}]}])",
         "scenes/test.json: object 'a' (Probe), field 'Probe.unit': no file 'templates/ally.json'"},
        {"bad asset",
         R"([{"id": "a", "components": [{"type": "Probe", "tuning": {"asset": "settings/bad.json"}}]}])",
         "scenes/test.json: object 'a' (Probe), field 'Probe.tuning': settings/bad.json: field 'waves': "
         "expected a whole number, found string"},
        {"path leaving the folder",
         R"([{"id": "a", "components": [{"type": "Probe", "tuning": {"asset": "../secret.json"}}]}])",
         "scenes/test.json: object 'a' (Probe), field 'Probe.tuning': path '../secret.json' must be relative "
         "and stay inside the assets folder"},
        {"absolute path",
         R"([{"id": "a", "components": [{"type": "Probe", "tuning": {"asset": "/etc/hostname"}}]}])",
         "scenes/test.json: object 'a' (Probe), field 'Probe.tuning': path '/etc/hostname' must be relative "
         "and stay inside the assets folder"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        // Each case must start with an empty log, as the count below would otherwise include the
        // line of the case before.
        log.Clear();
        EXPECT_FALSE(LoadScene(bad.scene));
        // This one is fatal because the next line reads the first error, which does not exist in
        // an empty log.
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Errors()[0], bad.line);
        // A refusal is all or nothing: objects ahead of the bad one must not stay behind in the
        // world.
        ExpectNothingLoaded();
    }
    // The loop clears only before a case, so the expected error of the last one is still in the
    // log here.
    log.Clear();
}

TEST_F(JsonSceneLoaderTest, RefusesBadBuildLists) {
    // The list itself is well formed, so the missing scene is reported with its build index when
    // that scene is loaded.
    Write("build.json", R"(["scenes/none.json"])");
    EXPECT_FALSE(LoadScene());
    EXPECT_TRUE(log.ExpectError("build.json: build index 0: no file 'scenes/none.json'"));
    // With a single entry in the list, index 1 is the first one past its end.
    EXPECT_FALSE(world.LoadNow(1));
    EXPECT_TRUE(log.ExpectError("build.json: no scene at build index 1"));

    // One entry of the wrong type makes the whole list unusable, so no loader is returned at all.
    Write("build.json", R"(["scenes/a.json", 3])");
    EXPECT_EQ(JsonSceneLoader::Open(NewLibrary()), nullptr);
    EXPECT_TRUE(log.ExpectError("build.json: build index 1: expected a path, found number"));

    std::filesystem::remove(assets.Path() / "build.json");
    EXPECT_EQ(JsonSceneLoader::Open(NewLibrary()), nullptr);
    // The message includes the folder, since the bare file name would not say where it was looked
    // for.
    EXPECT_TRUE(log.ExpectError("no file 'build.json' in '" + assets.Path().string() + "'"));
    // The log is not cleared in this test, so four lines in total show that no step logged a
    // second one.
    EXPECT_EQ(log.Errors().size(), 4u);
}

// Additive loads go through the same loader: a refused one reports failure and adds nothing.
TEST_F(JsonSceneLoaderTest, AdditiveLoadOfABadSceneFinishesUnsuccessfully) {
    // The list is replaced before LoadScene, so that the loader in use knows index 1 when the
    // additive load asks for it.
    Write("build.json", R"(["scenes/test.json", "scenes/bad.json"])");
    Write("scenes/bad.json", "[{");
    ASSERT_TRUE(LoadScene("[]"));
    SceneLoad load = world.LoadAdditive(1);
    Frames(1);
    // A failed load is still done, so code waiting for the end does not wait forever. Only
    // Succeeded tells the two outcomes apart.
    EXPECT_TRUE(load.IsDone());
    EXPECT_FALSE(load.Succeeded());
    // The scene present at the start and the test scene are both still there.
    EXPECT_EQ(world.LoadedScenes().size(), 2u);
    EXPECT_TRUE(log.ExpectError("scenes/bad.json: malformed JSON"));
}

}  // namespace

namespace {

// The start reads each file once: later reads of the same file (by any spelling of its path) get the
// same parsed value, a failed read is tried again, and forgotten files are read afresh.
TEST_F(JsonSceneLoaderTest, ParsesEachFileOnceUntilForgotten) {
    auto library = NewLibrary();
    std::string error;
    // The failure must not be remembered, or the read after the file is written would fail as
    // well.
    EXPECT_FALSE(library->Parsed("settings/late.json", error));
    EXPECT_EQ(error, "no file 'settings/late.json'");
    Write("settings/late.json", R"({"waves": 1})");
    auto first = library->Parsed("settings/late.json", error);
    ASSERT_TRUE(first);
    // The file changes on disk while the library still keeps the first value.
    Write("settings/late.json", R"({"waves": 2})");
    // The pointers are compared, not the contents: the second spelling has to reach the same kept
    // value, which still says 1.
    EXPECT_EQ(library->Parsed("settings/./late.json", error), first);
    EXPECT_EQ((*first)["waves"], 1);

    // From here the library reads the file again, so the newer 2 is seen.
    library->StopKeepingParsed();
    auto again = library->Parsed("settings/late.json", error);
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)["waves"], 2);
    EXPECT_EQ((*first)["waves"], 1);  // a value still held outlives the forgetting
}

}  // namespace
