/*
 * Feeds the JSON scene loader and the parser beneath it input that is too big, too deep, repeated
 * or linked from elsewhere, and checks that each is refused in bounded, exact words while input at
 * the limit is still taken. The scene tests write text to the assets folder, load it through the
 * fixture and compare the logged line; the JsonText tests call the parser or the field reader
 * directly. The log is shared by the cases of a test, so the refusal helper clears it before and
 * after each load.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/data/DataLimits.h"
#include "platform/data/FileContext.h"
#include "platform/data/JsonText.h"
#include "tests/platform/data/DataTest.h"

using namespace Platform;
using namespace DataTesting;

namespace {

// Refusal goes through the world and expects the load to fail, while Builds stops after the loader
// has made the objects. Both write to the same scene path, so one case replaces the text of the
// last.
class HostileDataTest : public DataTest {
protected:
    // The one error line of a refused load of `scene`.
    std::string Refusal(const std::string& scene) {
        // Errors of an earlier load would spoil the count of one below.
        log.Clear();
        // These are EXPECT checks because a fatal ASSERT returns without a value, which a function
        // returning a string cannot do. That is also why the empty log is handled below.
        EXPECT_FALSE(LoadScene(scene));
        EXPECT_EQ(log.Errors().size(), 1u);
        ExpectNothingLoaded();
        std::string line = log.Errors().empty() ? "" : log.Errors().front();
        log.Clear();
        return line;
    }
    // Whether `scene` is built whole (outside the world, which it leaves as it was).
    bool Builds(const std::string& scene) {
        // The scene is always the one at build index 0, the index built below.
        Write(ScenePath, scene);
        // A library keeps the files it has parsed, so each call needs a new one to see the text
        // just written.
        auto loader = Platform::JsonSceneLoader::Open(NewLibrary());
        bool built = loader && loader->Build(0);
        // The counter is static and outlives this call, so it is put back to zero for checks that
        // count created probes.
        Probe::created = 0;
        return built;
    }
    // Nested(2) is "[[]]": the depth is exactly the number of opening brackets.
    static std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
    // The fields are spliced in as raw JSON after the type, so the caller passes complete pairs
    // such as "speed": 1. The fixed id and type are why the expected lines read "object 'a'
    // (Probe)".
    static std::string WithProbe(const std::string& fields) {
        return R"([{"id": "a", "components": [{"type": "Probe", )" + fields + "}]}]";
    }
};

// Inputs that once took the whole game down: each is now one line naming the file.
TEST_F(HostileDataTest, InputsBeyondTheLoadersLimitsAreRefusedWithOneLine) {
    struct Case {
        const char* what;
        std::string scene;
        const char* line;
    };
    // 1e400 is above the largest double, about 1.8e308, so the parser itself gives up on it. 3e38
    // still fits a float, whose largest is about 3.4e38, so only the separate bound of 1e9 on
    // sizes can stop it. Both deep cases give the same line, without object or field, because the
    // depth is refused during parsing, before any object is looked at.
    const Case cases[] = {
        {"a number beyond a double", WithProbe(R"("speed": 1e400)"),
         "scenes/test.json: malformed JSON: number overflow parsing '1e400'"},
        {"a number beyond any world's size", WithProbe(R"("offset": [0, 3e38, 0])"),
         "scenes/test.json: object 'a' (Probe), field 'Probe.offset[1]': 3e+38 is beyond ±1e+09, the largest "
         "size "
         "a number may have"},
        {"deep nesting in a component field", WithProbe(R"("path": )" + Nested(100000)),
         "scenes/test.json: malformed JSON: nested deeper than 200 levels"},
        {"deep nesting in the object list", Nested(100000),
         "scenes/test.json: malformed JSON: nested deeper than 200 levels"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        EXPECT_EQ(Refusal(bad.scene), bad.line);
    }
}

// Counts read from data have limits far above any real asset: one past a limit is refused with one line
// naming the file and the field, before anything is made of it; the limit itself is taken.
TEST_F(HostileDataTest, CountsBeyondTheirLimitsAreRefusedAndTheLimitsThemselvesTaken) {
    // Each id is different, since a repeated id would be refused for another reason. Doubled
    // braces are literal ones in fmt, so i = 1 gives {"id": "o1"}, with a comma in front of every
    // item but the first.
    auto objects = [](std::size_t count) {
        std::string list = "[";
        for (std::size_t i = 0; i < count; ++i) list += (i ? "," : "") + fmt::format(R"({{"id": "o{}"}})", i);
        return list + "]";
    };
    // All the components sit on one object and share one type, so only their number can be at
    // fault.
    auto components = [](std::size_t count) {
        std::string list;
        for (std::size_t i = 0; i < count; ++i) list += std::string(i ? "," : "") + R"({"type": "Marker"})";
        return R"([{"id": "a", "components": [)" + list + "]}]";
    };
    auto counts = [](std::size_t count) {
        return WithProbe(R"("counts": )" + nlohmann::json(std::vector<int>(count, 1)).dump());
    };
    // The letter x is one byte in UTF-8, so the count of characters is the count of bytes the
    // limit is about.
    auto label = [](std::size_t bytes) {
        return WithProbe(R"("label": ")" + std::string(bytes, 'x') + "\"");
    };
    struct Case {
        const char* what;
        std::string taken;
        std::string refused;
        std::string line;
    };
    // Each row has the limit and one more than it. The file row pads an empty list with spaces,
    // which JSON allows after a value: 2 + 4194302 bytes is exactly 4194304, and one more space
    // makes 4194305. The 10001 objects take under 200 KB, so that row meets the count limit and
    // not the file limit.
    const Case cases[] = {
        {"objects in a file", objects(DataLimits::MaxObjectsPerFile),
         objects(DataLimits::MaxObjectsPerFile + 1),
         "scenes/test.json: 10001 objects are more than the limit of 10000"},
        {"components of an object", components(DataLimits::MaxComponentsPerObject),
         components(DataLimits::MaxComponentsPerObject + 1),
         "scenes/test.json: object 'a', field 'components': 65 components are more than the limit of 64"},
        {"items of a list", counts(DataLimits::MaxListItems), counts(DataLimits::MaxListItems + 1),
         "scenes/test.json: object 'a' (Probe), field 'Probe.counts': a list of 10001 items is longer than "
         "the "
         "limit of 10000"},
        {"bytes of a text", label(DataLimits::MaxTextBytes), label(DataLimits::MaxTextBytes + 1),
         "scenes/test.json: object 'a' (Probe), field 'Probe.label': a text of 4097 bytes is longer than the "
         "limit of 4096"},
        {"bytes of a file", "[]" + std::string(DataLimits::MaxFileBytes - 2, ' '),
         "[]" + std::string(DataLimits::MaxFileBytes - 1, ' '),
         "scenes/test.json: 4194305 bytes are more than the limit of 4194304"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Builds(c.taken));
        EXPECT_EQ(Refusal(c.refused), c.line);
    }
}

TEST_F(HostileDataTest, ABuildListOfMoreScenesThanItsLimitIsRefused) {
    Write(ScenePath, "[]");
    // The same path is repeated, so one scene file is enough and a build list may name a scene
    // more than once.
    auto list = [](std::size_t count) {
        return nlohmann::json(std::vector<std::string>(count, ScenePath)).dump();
    };
    Write("build.json", list(DataLimits::MaxScenes));
    EXPECT_TRUE(Platform::JsonSceneLoader::Open(NewLibrary()));
    // The count is judged when the list is opened, before any scene is asked for.
    Write("build.json", list(DataLimits::MaxScenes + 1));
    EXPECT_FALSE(Platform::JsonSceneLoader::Open(NewLibrary()));
    EXPECT_TRUE(log.ExpectError("build.json: 65 scenes are more than the limit of 64"));
}

TEST_F(HostileDataTest, AKeyWrittenTwiceInAnObjectRefusesTheFile) {
    // nlohmann::json by default accepts a repeated key and keeps a single value, which would hide
    // the mistake. The line names no object because the refusal comes from parsing.
    EXPECT_EQ(Refusal(R"([{"id": "a", "tag": "Ally", "tag": "Enemy"}])"),
              "scenes/test.json: malformed JSON: the key 'tag' is written twice in one object");
}

TEST_F(HostileDataTest, AnAssetNamedThroughALinkLeavingTheFolderIsRefused) {
    Testing::TempDir elsewhere;
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    std::ofstream(elsewhere.Path() / "tuning.json") << R"({"waves": 9})";
    // A link can only be made in a folder that exists.
    std::filesystem::create_directories(assets.Path() / "settings");
    std::filesystem::create_symlink(elsewhere.Path() / "tuning.json", assets.Path() / "settings/tuning.json");
    // Here the last part of the path is an ordinary file and a folder above it is the link, so
    // looking at the last part alone would not be enough.
    std::filesystem::create_directory_symlink(elsewhere.Path(), assets.Path() / "outside");
    // Both paths look relative and inside as text, and the file behind them is valid, so only
    // where they lead can refuse them.
    for (const char* path : {"settings/tuning.json", "outside/tuning.json"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Refusal(WithProbe(std::string(R"("tuning": {"asset": ")") + path + "\"}")),
                  std::string("scenes/test.json: object 'a' (Probe), field 'Probe.tuning': path '") + path +
                      "' leads outside the assets folder through a link");
    }
    // A link that stays inside is just another name for the file.
    std::filesystem::copy_file(elsewhere.Path() / "tuning.json", assets.Path() / "real.json");
    std::filesystem::create_symlink(assets.Path() / "real.json", assets.Path() / "settings/inside.json");
    ASSERT_TRUE(LoadScene(WithProbe(R"("tuning": {"asset": "settings/inside.json"})")));
    // The value 9 shows that the contents were read through the link.
    EXPECT_EQ(ProbeOf("a").tuning->waves, 9);
}

TEST_F(HostileDataTest, ErrorLinesEchoAtMostAShortPieceOfTheirInput) {
    // A key of 1048576 bytes stays below the file limit of 4194304, so the load gets as far as
    // looking up the field.
    const std::string key(1 << 20, 'k');
    std::string line = Refusal(WithProbe("\"" + key + "\": 1"));
    // The bound leaves room for the shortened key and the fixed words around it. The failure
    // message is cut to 300 characters, or a failing test would print the whole key.
    EXPECT_LT(line.size(), 2 * JsonText::MaxEcho + 100) << line.substr(0, 300);
    EXPECT_TRUE(line.starts_with("scenes/test.json: object 'a' (Probe), field 'Probe.kkkk"))
        << line.substr(0, 300);
    // The dots mark the cut and come before the closing quote.
    EXPECT_NE(line.find("...': no such field"), std::string::npos) << line.substr(0, 300);
}

TEST(JsonTextTest, NestingUpToTheBoundParsesAndDeeperIsRefused) {
    std::string error;
    auto deepest = std::string(JsonText::MaxDepth, '[') + std::string(JsonText::MaxDepth, ']');
    EXPECT_TRUE(JsonText::Parse(deepest, error)) << error;
    // One more pair of brackets makes 201 levels.
    EXPECT_FALSE(JsonText::Parse("[" + deepest + "]", error));
    EXPECT_EQ(error, "nested deeper than 200 levels");
    // Brackets inside texts are not nesting, an escaped quote does not end a text, and a fault met before
    // the nesting gets too deep is the one reported.
    const std::string brackets(3 * JsonText::MaxDepth, '[');
    // The text holds an escaped quote, an escaped backslash and 600 brackets, 602 characters once
    // decoded. If the escaped quote were taken for the end of the text, the brackets would count
    // as nesting and exceed 200.
    auto inText = JsonText::Parse(R"(["\"\\)" + brackets + R"("])", error);
    ASSERT_TRUE(inText) << error;
    EXPECT_EQ((*inText)[0].get<std::string>().size(), 2 + brackets.size());
    // The missing comma before the 2 is met first, so the syntax error wins over the depth.
    EXPECT_FALSE(JsonText::Parse("[1 2" + brackets, error));
    EXPECT_NE(error.find("syntax error"), std::string::npos) << error;
}

TEST(JsonTextTest, AKeyWrittenTwiceInOneObjectIsRefusedWhereverTheObjectIs) {
    // The second text closes an inner list between the two keys, so the keys of the outer object
    // must survive it. The last spells "a" as an escape, so keys have to be compared after
    // decoding.
    for (const char* text : {R"({"a": 1, "a": 1})", R"({"x": {"k": 1, "y": [], "k": 2}})",
                             R"([{"k": 1}, {"k": 1, "k": 2}])", R"({"a": 1, "\u0061": 2})"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(JsonText::Parse(text, error));
        EXPECT_TRUE(error.starts_with("the key '") && error.ends_with("' is written twice in one object"))
            << error;
    }
    // The same key in different objects, nested or side by side, is no repeat.
    for (const char* text : {R"([{"k": 1}, {"k": 2}])", R"({"a": {"a": {"a": 1}}, "b": {"a": 2}})"}) {
        std::string error;
        EXPECT_TRUE(JsonText::Parse(text, error)) << text << ": " << error;
    }
}

// A value built in code (not parsed) reaches the field reader with no parser bound in between.
TEST(JsonTextTest, AFieldKeepingAnyValueRefusesOneTooDeepToCopy) {
    nlohmann::json deep = nlohmann::json::array();
    // Each pass wraps the value once more, ending at 100001 levels. Moving it avoids copying, and
    // copying recurses once per level, which is why the reader must check the depth before it
    // keeps a copy.
    for (int i = 0; i < 100000; ++i) deep = nlohmann::json::array({std::move(deep)});
    FileContext context("value.json", nullptr);
    nlohmann::json kept;
    EXPECT_FALSE(FieldCodec<nlohmann::json>::Read(deep, kept, context));
    EXPECT_EQ(context.Error(), "value.json: nested deeper than 200 levels");
    EXPECT_TRUE(
        FieldCodec<nlohmann::json>::Read(nlohmann::json::parse("[[1], {\"a\": [2]}]"), kept, context));
    EXPECT_EQ(kept.dump(), "[[1],{\"a\":[2]}]");
}

TEST(JsonTextTest, DumpWritesTextThatIsNotUtf8WithReplacementCharacters) {
    // The literal is split because a hex escape takes every hex digit that follows, and b is one.
    // The expected bytes ef bf bd are U+FFFD in UTF-8. By default nlohmann::json throws when it
    // dumps a text that is not UTF-8.
    EXPECT_EQ(JsonText::Dump(nlohmann::json("a\xff"
                                            "b")),
              "\"a\xef\xbf\xbd"
              "b\"");
}

}  // namespace
