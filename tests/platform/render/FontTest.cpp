/*
 * Loads one real font and checks the glyph quads it lays out: where they land in an area, how
 * lines break, and which atlas cell a character gets. The font is shared by the whole suite, and
 * the first candidate path that exists supplies it. Bounds folds a layout's quads into one
 * rectangle, so that alignment can be judged without knowing glyph sizes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/Font.h"
#include "platform/render/Renderer.h"

using namespace Platform;

namespace {

std::unique_ptr<Font> BuildFont() {
    for (auto& path : Renderer::FontCandidates()) {
        if (std::filesystem::exists(path)) return Font::Load(path);
    }
    return nullptr;
}

class FontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { font = BuildFont(); }
    static void TearDownTestSuite() { font.reset(); }
    // A fatal failure here keeps the test body from running, so the bodies may use font without a
    // null check.
    void SetUp() override { ASSERT_TRUE(font) << "the build's copy of DejaVu Sans is missing"; }

    static Rect Bounds(const std::vector<Font::GlyphQuad>& quads) {
        // Starts inside out so that the first quad sets both corners; quads must not be empty.
        glm::vec2 min(1e9f), max(-1e9f);
        for (auto& quad : quads) {
            min = glm::min(min, quad.min);
            max = glm::max(max, quad.max);
        }
        return Rect::FromMinMax(min, max);
    }
    static inline std::unique_ptr<Font> font;
};

const Rect Area{100, 200, 600, 300};

TEST_F(FontTest, AlignmentPlacesTheTextInItsArea) {
    struct Case {
        TextAlignment alignment;
        glm::vec2 expectedCentre;  // where the text's bounds centre lies, as fractions of the area
    };
    const Case cases[] = {
        {TextAlignment::MiddleCenter, {0.5f, 0.5f}}, {TextAlignment::UpperLeft, {0, 1}},
        {TextAlignment::LowerRight, {1, 0}},         {TextAlignment::UpperCenter, {0.5f, 1}},
        {TextAlignment::MiddleLeft, {0, 0.5f}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(NameOf(test.alignment)));
        Rect text = Bounds(font->Layout("LEVEL 12", 40, Area, test.alignment));
        EXPECT_GT(text.width, 100);
        EXPECT_LT(text.width, 400);
        EXPECT_NEAR(text.height, 40 * 0.75f, 40 * 0.25f);
        // Flush to the chosen edges within a glyph's side bearing, centred within a pixel or so.
        glm::vec2 slack = Area.Size() - text.Size();
        // The share of the free space left of and below the text: 0 is flush left or bottom, 1
        // flush right or top. A text 200 wide leaves 400 of 600 free; centred, it starts 200 in,
        // which gives 0.5.
        glm::vec2 placed = (text.Min() - Area.Min()) / slack;
        EXPECT_NEAR(placed.x, test.expectedCentre.x, 0.03f);
        EXPECT_NEAR(placed.y, test.expectedCentre.y, 0.1f);
    }
}

TEST_F(FontTest, LinesSplitAtNewlinesAndUnknownCharactersShowAsQuestionMarks) {
    auto one = font->Layout("AB", 40, Area, TextAlignment::UpperLeft);
    auto two = font->Layout("AB\nAB", 40, Area, TextAlignment::UpperLeft);
    // The newline itself makes no quad, so index 2 is the second line's first glyph.
    ASSERT_EQ(two.size(), 4u);
    EXPECT_EQ(two[0].min, one[0].min);
    EXPECT_LT(two[2].max.y, two[0].min.y);
    EXPECT_EQ(two[2].min.x, two[0].min.x);
    // "×" is in the atlas; "€" is not and draws as "?".
    auto times = font->Layout("\xC3\x97", 40, Area, TextAlignment::UpperLeft);
    auto euro = font->Layout("\xE2\x82\xAC", 40, Area, TextAlignment::UpperLeft);
    auto question = font->Layout("?", 40, Area, TextAlignment::UpperLeft);
    ASSERT_EQ(times.size(), 1u);
    // Three UTF-8 bytes make one character, hence one quad and not three.
    ASSERT_EQ(euro.size(), 1u);
    EXPECT_NE(times[0].uvMin, question[0].uvMin);
    EXPECT_EQ(euro[0].uvMin, question[0].uvMin);
    EXPECT_TRUE(font->Layout(" ", 40, Area, TextAlignment::UpperLeft).empty());
    EXPECT_TRUE(font->Layout("AB", 0, Area, TextAlignment::UpperLeft).empty());
}

TEST(FontLoadTest, AFileThatIsNoFontIsRefused) {
    EXPECT_FALSE(Font::Load("/nonexistent/font.ttf"));
    EXPECT_FALSE(Font::Load(GATEHOLD_SOURCE_DIR "/CMakeLists.txt"));
}

}  // namespace
