/*
 * Loads controller JSON through the asset library and checks both outcomes: valid text gives an
 * asset whose names are resolved to indices and whose absent fields hold defaults, and bad text
 * gives a null asset with an error naming the file and the field. Most tests join three JSON
 * fragments with Controller and hand the text to Parse, which writes it to a temporary folder and
 * reads it back. The fixture at the end goes one level up: it writes a scene that refers to a
 * controller file and loads it into the world, so an asset's refusal is seen through the
 * component's field.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationModule.h"
#include "platform/data/JsonSceneLoader.h"
#include "tests/platform/animation/AnimationTest.h"

using namespace Platform;
using namespace AnimationTesting;

namespace {

// Adds nothing to AnimationTest but a suite name, and serves as the base of ControllerFieldTest
// below.
class AnimatorControllerAssetTest : public AnimationTest {};

// A valid controller with one thing changed by each case below.
std::string Controller(const std::string& parameters, const std::string& clips, const std::string& states) {
    // Each argument is the inside of a JSON array: objects parted by commas, without the brackets.
    // An empty string therefore gives an empty array. The states go into a single layer, which is
    // why the expected field paths below start with layers[0].
    return R"({"parameters": [)" + parameters + R"(], "clips": [)" + clips + R"(],
               "layers": [{"name": "Base", "states": [)" +
           states + "]}]}";
}
// Gives no default and no trailing comma, so a test that adds a second parameter starts its own
// fragment with the comma.
const std::string OpenParameter = R"({"name": "open", "type": "Bool"})";
// States its length outright and has a single curve on the path "Arm", so an asset made from it
// has exactly one channel.
const std::string ArmClip =
    R"({"name": "Swing", "length": 1, "curves": [{"path": "Arm", "property": "rotation",
                                 "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}]})";
// Leaves out what the first test wants filled in: the transition has no duration, the condition
// has no mode, and "Shut" has no clip. The order matters too, since "Swung" must be the second
// state for toIndex to be 1.
const std::string TwoStates =
    R"({"name": "Shut", "transitions": [{"to": "Swung", "conditions": [{"parameter": "open"}]}]},
                                 {"name": "Swung", "clip": "Swing"})";

TEST_F(AnimatorControllerAssetTest, ReadsAndResolvesAValidController) {
    // "open" comes first and "rate" second, so their parameter indices are 0 and 1. The checks
    // below rely on that order.
    auto asset = Parse(Controller(OpenParameter + R"(, {"name": "rate", "type": "Float", "default": 2})",
                                  ArmClip, TwoStates));
    // Has to be an ASSERT: the lines after it dereference the asset, which is null when the text
    // is refused.
    ASSERT_TRUE(asset) << error;
    EXPECT_EQ(asset->parameters[1].id, AnimationController::ParameterId("rate"));
    // Looks a parameter up by its id rather than its name, and -1 is the answer for an id that no
    // parameter has.
    EXPECT_EQ(asset->ParameterIndex(AnimationController::ParameterId("rate")), 1);
    EXPECT_EQ(asset->ParameterIndex(AnimationController::ParameterId("missing")), -1);
    // The text names its target state and its parameter, while the asset also holds their
    // positions: "Swung" is state 1 of its layer and "open" is parameter 0.
    const auto& transition = asset->layers[0].states[0].transitions[0];
    EXPECT_EQ(transition.toIndex, 1);
    EXPECT_EQ(transition.conditions[0].parameterIndex, 0);
    EXPECT_FLOAT_EQ(transition.duration, 0.25f);  // absent: the default
    EXPECT_EQ(asset->layers[0].states[1].clipIndex, 0);
    EXPECT_EQ(asset->layers[0].defaultStateIndex, 0);  // no "defaultState": the first
    // Stops the test on a wrong size, as the next line reads the first element.
    ASSERT_EQ(asset->channels.size(), 1u);
    EXPECT_EQ(asset->channels[0].path, "Arm");
}

TEST_F(AnimatorControllerAssetTest, ParameterIdsAreAStableHashOfTheName) {
    // The second name is put together at run time, so the two arguments hold equal characters in
    // different storage. An id made from the address of the text would fail here.
    EXPECT_EQ(AnimationController::ParameterId("open"),
              AnimationController::ParameterId(std::string("op") + "en"));
    // Case counts: names that differ in one capital letter must give different ids.
    EXPECT_NE(AnimationController::ParameterId("open"), AnimationController::ParameterId("Open"));
    // 32-bit FNV-1a of "open": ids written down elsewhere stay valid from build to build.
    EXPECT_EQ(static_cast<unsigned>(AnimationController::ParameterId("open")), 0xd35ec4c9u);
}

TEST_F(AnimatorControllerAssetTest, DerivesAClipLengthFromItsLastKeyOrEvent) {
    // The clip has no "length". Its last key is at 0.75 and its event at 0.5, so the later of the
    // two, 0.75, must win; taking the event would give 0.5.
    auto asset = Parse(Controller("", R"({"name": "A", "curves": [{"path": "", "property": "scale",
        "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.75, "value": [2, 2, 2]}]}],
        "events": [{"time": 0.5, "function": "Hit"}]})",
                                  R"({"name": "S", "clip": "A"})"));
    ASSERT_TRUE(asset) << error;
    EXPECT_FLOAT_EQ(asset->clips[0].length, 0.75f);
}

// One row of the refusal table below: `what` labels a failure, `text` is the whole content of the
// controller file.
struct Refusal {
    const char* what;
    std::string text;
    // Searched for inside the error rather than compared with all of it, so it may start in the
    // middle of a field path, as "conditions[0].mode'" does.
    std::string expected;  // the field path and the problem, as the error line gives them
};

TEST_F(AnimatorControllerAssetTest, RefusesBadDataNamingTheFileAndTheField) {
    // Starts with a comma so that it can follow a first state. It gives the transitions a real
    // target, which leaves the fault named by the row as the one thing to refuse.
    const std::string swung = R"(, {"name": "Swung", "clip": "Swing"})";
    // Rows about the layer list or a layer's own fields spell out the whole text, because
    // Controller fixes those parts. Some rows sit right at a limit: two keys both at 0.5 are
    // refused because times must strictly increase, and a clip whose only key is at 0 derives a
    // length of 0. The number rows go past their type: 3000000000 is above the largest 32-bit int,
    // 2147483647, and 1e300 is far above the largest float, about 3.4e38.
    const Refusal cases[] = {
        {"no layers", R"({"layers": []})", "field 'layers': a controller needs at least one layer"},
        {"empty layer", R"({"layers": [{"states": []}]})",
         "field 'layers[0].states': a layer needs at least one state"},
        {"unknown field", Controller("", "", R"({"name": "S", "speeed": 2})"),
         "field 'layers[0].states[0].speeed': no such field"},
        {"unknown target state",
         Controller(
             OpenParameter, ArmClip,
             R"({"name": "Shut", "transitions": [{"to": "Swng", "conditions": [{"parameter": "open"}]}]})" +
                 swung),
         "field 'layers[0].states[0].transitions[0].to': no state named 'Swng' in this layer"},
        {"unknown condition parameter",
         Controller(
             OpenParameter, ArmClip,
             R"({"name": "Shut", "transitions": [{"to": "Swung", "conditions": [{"parameter": "opn"}]}]})" +
                 swung),
         "field 'layers[0].states[0].transitions[0].conditions[0].parameter': no parameter named 'opn'"},
        {"mode that cannot test the type",
         Controller(
             OpenParameter, ArmClip,
             R"({"name": "Shut", "transitions": [{"to": "Swung", "conditions": [{"parameter": "open", "mode": "Greater"}]}]})" +
                 swung),
         "conditions[0].mode': 'Greater' cannot test a Bool parameter"},
        {"IfNot on a trigger",
         Controller(
             R"({"name": "go", "type": "Trigger"})", ArmClip,
             R"({"name": "Shut", "transitions": [{"to": "Swung", "conditions": [{"parameter": "go", "mode": "IfNot"}]}]})" +
                 swung),
         "conditions[0].mode': 'IfNot' cannot test a Trigger parameter"},
        {"transition that could never wait",
         Controller("", ArmClip, R"({"name": "Shut", "transitions": [{"to": "Swung"}]})" + swung),
         "field 'layers[0].states[0].transitions[0]': a transition needs a condition or an exit time"},
        {"negative duration",
         Controller(
             "", ArmClip,
             R"({"name": "Shut", "transitions": [{"to": "Swung", "hasExitTime": true, "duration": -1}]})" +
                 swung),
         "transitions[0].duration': a duration cannot be negative"},
        {"unknown clip", Controller("", ArmClip, R"({"name": "Shut", "clip": "Swig"})"),
         "field 'layers[0].states[0].clip': no clip named 'Swig'"},
        {"speed parameter of another type",
         Controller(OpenParameter, ArmClip, R"({"name": "Shut", "speedParameter": "open"})"),
         "field 'layers[0].states[0].speedParameter': no Float parameter named 'open'"},
        {"two states of one name", Controller("", "", R"({"name": "S"}, {"name": "S"})"),
         "field 'layers[0].states[1].name': a second state named 'S'"},
        {"unknown default state", R"({"layers": [{"defaultState": "Idle", "states": [{"name": "S"}]}]})",
         "field 'layers[0].defaultState': no state named 'Idle' in this layer"},
        {"default of another type",
         Controller(R"({"name": "open", "type": "Bool", "default": 1})", "", R"({"name": "S"})"),
         "field 'parameters[0].default': not a value for a Bool parameter"},
        {"float default beyond a float",
         Controller(R"({"name": "rate", "type": "Float", "default": 1e300})", "", R"({"name": "S"})"),
         "field 'parameters[0].default': 1e+300 is out of range"},
        {"int default beyond an int",
         Controller(R"({"name": "count", "type": "Int", "default": 3000000000})", "", R"({"name": "S"})"),
         "field 'parameters[0].default': 3000000000 is out of range"},
        {"unknown parameter type",
         Controller(R"({"name": "open", "type": "Boolean"})", "", R"({"name": "S"})"),
         "field 'parameters[0].type': 'Boolean' is not a known name"},
        {"keys out of order",
         Controller("", R"({"name": "A", "curves": [{"path": "", "property": "scale",
                     "keys": [{"time": 0.5, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 2, 2]}]}]})",
                    R"({"name": "S"})"),
         "field 'clips[0].curves[0].keys[1]': key times must increase from key to key"},
        {"rotation of two numbers",
         Controller(
             "",
             R"({"name": "A", "length": 1, "curves": [{"path": "", "property": "rotation", "keys": [{"time": 0, "value": [0, 90]}]}]})",
             R"({"name": "S"})"),
         "field 'clips[0].curves[0].keys[0].value': expected a list of 3 numbers"},
        {"active given as a number",
         Controller(
             "",
             R"({"name": "A", "length": 1, "curves": [{"path": "", "property": "active", "keys": [{"time": 0, "value": 0}]}]})",
             R"({"name": "S"})"),
         "field 'clips[0].curves[0].keys[0].value': expected true or false"},
        {"curve without keys",
         Controller("", R"({"name": "A", "length": 1, "curves": [{"path": "", "property": "scale"}]})",
                    R"({"name": "S"})"),
         "field 'clips[0].curves[0].keys': a curve needs at least one key"},
        {"clip of no length",
         Controller(
             "",
             R"({"name": "A", "curves": [{"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]})",
             R"({"name": "S"})"),
         "field 'clips[0]': a clip needs a length above 0"},
        {"event after the end",
         Controller("", R"({"name": "A", "length": 1, "events": [{"time": 1.5, "function": "Hit"}]})",
                    R"({"name": "S"})"),
         "field 'clips[0].events[0].time': the event comes after the end of the clip"},
        {"event calling nothing",
         Controller("", R"({"name": "A", "length": 1, "events": [{"time": 0.5}]})", R"({"name": "S"})"),
         "field 'clips[0].events[0].function': an event needs a function"},
    };
    // The rows can share one file name because Parse overwrites the file, opens a new library for
    // it, and has the error cleared before loading. Nothing of one row reaches the next.
    for (const auto& refusal : cases) {
        SCOPED_TRACE(refusal.what);
        // EXPECT rather than ASSERT, so one failing row does not hide the results of those after
        // it.
        EXPECT_FALSE(Parse(refusal.text));
        EXPECT_NE(error.find("animation/test.json"), std::string::npos) << error;
        EXPECT_NE(error.find(refusal.expected), std::string::npos) << error;
    }
}

// The "controller" field of a scene's AnimationController reads the asset through its own checks.
class ControllerFieldTest : public AnimatorControllerAssetTest {
protected:
    // Registers the types before a scene is loaded, since the scene text names its component by a
    // string. The build list holds a single scene, the one LoadNow(0) asks for.
    void SetUp() override {
        AnimationModule::RegisterTypes();
        Write("build.json", R"(["scenes/test.json"])");
    }
    // Takes a path relative to the temporary folder. The parent directories are made first because
    // an ofstream does not create them, and an existing file is replaced.
    void Write(const std::string& path, const std::string& text) {
        auto full = folder.Path() / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::trunc) << text;
    }
    // Writes a scene of one object whose controller field refers to `controllerFile`, then returns
    // whether the world loaded it. Write the controller file before calling this, as the load
    // reads it. The name is pasted into the JSON as it is, so it must not contain quotes or
    // backslashes.
    bool LoadScene(const std::string& controllerFile) {
        Write("scenes/test.json", R"([{"id": "gate", "components": [{"type": "AnimationController",
            "controller": {"asset": ")" +
                                      controllerFile + R"("}, "speed": 0.5, "updateUnscaled": true}]}])");
        // The library is rooted at the temporary folder, so the scene path and the asset path
        // inside the scene are both relative to it.
        auto loader = JsonSceneLoader::Open(std::make_shared<AssetLibrary>(folder.Path()));
        world.SetSceneLoader(loader);
        return world.LoadNow(0);
    }
};

TEST_F(ControllerFieldTest, LoadsTheAssetAndTheSettings) {
    Write("animation/good.json", Controller(OpenParameter, ArmClip, TwoStates));
    ASSERT_TRUE(LoadScene("animation/good.json"));
    auto controller = world.FindFirst<AnimationController>();
    // These two stop the test early, because the checks below go through the found controller.
    ASSERT_TRUE(controller);
    ASSERT_TRUE(controller->Controller());
    EXPECT_FLOAT_EQ(controller->Speed(), 0.5f);
    EXPECT_TRUE(controller->UpdateUnscaled());
    // The test runs no frame after loading, so the controller must already stand in its default
    // state, the first one.
    EXPECT_EQ(controller->CurrentStateName(0), "Shut");
    log.ExpectError("no object at 'Arm'");  // this scene has no arm to swing
}

TEST_F(ControllerFieldTest, RefusesTheSceneOfABadAsset) {
    // The transition has an exit time, so it needs no condition and the unknown target is the only
    // thing wrong with it.
    Write("animation/bad.json",
          Controller(OpenParameter, ArmClip,
                     R"({"name": "Shut", "transitions": [{"to": "Nowhere", "hasExitTime": true}]})"));
    EXPECT_FALSE(LoadScene("animation/bad.json"));
    // A refused scene must not leave its half-built component behind in the world.
    EXPECT_FALSE(world.FindFirst<AnimationController>());
    // The message nests from the outside in: the scene file, the object and its component field,
    // then the asset file with the same field error that Parse would report for it.
    EXPECT_TRUE(log.ExpectError(
        "scenes/test.json: object 'gate' (AnimationController), field 'AnimationController.controller': "
        "animation/bad.json: "
        "field 'layers[0].states[0].transitions[0].to': no state named 'Nowhere' in this layer"))
        << (log.Errors().empty() ? "" : log.Errors()[0]);
}

}  // namespace
