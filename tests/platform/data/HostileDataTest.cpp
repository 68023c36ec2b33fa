/*
 * Drives the data loader with input that is extreme in size, nesting or encoding, or that reaches
 * a file through a link, and compares the outcome with the expected error line. The scene cases
 * pass their text to Refusal, which writes it to the scene file, loads it through a fresh loader
 * and returns the logged error for the caller to compare. The parser, field reader and dumper
 * cases call that code directly, with neither a world nor an assets folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/data/FileContext.h"
#include "platform/data/JsonText.h"
#include "tests/platform/data/DataTest.h"

using namespace Platform;
using namespace DataTesting;

namespace {

class HostileDataTest : public DataTest {
protected:
    // The one error line of a refused load of `scene`.
    std::string Refusal(const std::string& scene) {
        // Lines left by an earlier load would spoil the count below.
        log.Clear();
        EXPECT_FALSE(LoadScene(scene));
        EXPECT_EQ(log.Errors().size(), 1u);
        ExpectNothingLoaded();
        // A failed EXPECT does not stop the method, so an empty log must not reach front(); the
        // empty text returned instead fails the caller's comparison.
        std::string line = log.Errors().empty() ? "" : log.Errors().front();
        log.Clear();
        return line;
    }
    static std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
    // The fields are pasted in after a comma, so they need at least one member, written without
    // the outer braces.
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
    // 1e400 is well-formed but past the largest double, about 1.8e308. These faults stop the parse
    // itself, before any field is read, so the lines name the file but no object or field.
    const Case cases[] = {
        {"a number beyond a double", WithProbe(R"("speed": 1e400)"),
         "scenes/test.json: malformed JSON: number overflow parsing '1e400'"},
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

TEST_F(HostileDataTest, AnAssetNamedThroughALinkLeavingTheFolderIsRefused) {
    Testing::TempDir elsewhere;
    std::ofstream(elsewhere.Path() / "tuning.json") << R"({"waves": 9})";
    std::filesystem::create_directories(assets.Path() / "settings");
    std::filesystem::create_symlink(elsewhere.Path() / "tuning.json", assets.Path() / "settings/tuning.json");
    std::filesystem::create_directory_symlink(elsewhere.Path(), assets.Path() / "outside");
    // The first path is itself a link to a file; the second is a plain file reached through a
    // linked folder.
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
    // 9 differs from the default of 3, so the value was read through the link.
    EXPECT_EQ(ProbeOf("a").tuning->waves, 9);
}

TEST_F(HostileDataTest, ErrorLinesEchoAtMostAShortPieceOfTheirInput) {
    const std::string key(1 << 20, 'k');
    std::string line = Refusal(WithProbe("\"" + key + "\": 1"));
    // The key has 1048576 letters, so a line that echoed it whole would be far over this bound.
    // The failure messages are cut to 300 characters for the same reason.
    EXPECT_LT(line.size(), 2 * JsonText::MaxEcho + 100) << line.substr(0, 300);
    EXPECT_TRUE(line.starts_with("scenes/test.json: object 'a' (Probe), field 'Probe.kkkk"))
        << line.substr(0, 300);
    EXPECT_NE(line.find("...': no such field"), std::string::npos) << line.substr(0, 300);
}

TEST(JsonTextTest, NestingUpToTheBoundParsesAndDeeperIsRefused) {
    std::string error;
    auto deepest = std::string(JsonText::MaxDepth, '[') + std::string(JsonText::MaxDepth, ']');
    EXPECT_TRUE(JsonText::Parse(deepest, error)) << error;
    EXPECT_FALSE(JsonText::Parse("[" + deepest + "]", error));
    EXPECT_EQ(error, "nested deeper than 200 levels");
    // Brackets inside texts are not nesting, an escaped quote does not end a text, and a fault met before
    // the nesting gets too deep is the one reported.
    const std::string brackets(3 * JsonText::MaxDepth, '[');
    // The text holds an escaped quote, an escaped backslash and 600 brackets, hence a value of 602
    // characters.
    auto inText = JsonText::Parse(R"(["\"\\)" + brackets + R"("])", error);
    ASSERT_TRUE(inText) << error;
    EXPECT_EQ((*inText)[0].get<std::string>().size(), 2 + brackets.size());
    EXPECT_FALSE(JsonText::Parse("[1 2" + brackets, error));
    EXPECT_NE(error.find("syntax error"), std::string::npos) << error;
}

// A value built in code (not parsed) reaches the field reader with no parser bound in between.
TEST(JsonTextTest, AFieldKeepingAnyValueRefusesOneTooDeepToCopy) {
    nlohmann::json deep = nlohmann::json::array();
    // Moving the value into its new wrapper avoids a copy, which would recurse through all the
    // levels built so far.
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
    // The literals are split before the b, which would otherwise be read as one more hex digit of
    // the escape. The byte 0xff occurs in no valid UTF-8; the three bytes expected in its place
    // encode U+FFFD.
    EXPECT_EQ(JsonText::Dump(nlohmann::json("a\xff"
                                            "b")),
              "\"a\xef\xbf\xbd"
              "b\"");
}

}  // namespace
