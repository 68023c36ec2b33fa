/*
 * Checks a component that paints a texture one pixel wide and two high and shows it through the
 * image on the same object. SetColor works without a frame having passed and also repaints later,
 * so the tests set colours and then read back pixels, filtered samples and the version counter.
 */
#include <gtest/gtest.h>

#include "game/presentation/VerticalBackgroundGradient.h"
#include "platform/ui/Texture.h"
#include "platform/ui/TextureImage.h"
#include "tests/support/WorldTest.h"

using Platform::Texture;

namespace {

// Compares with a small tolerance, since filtered samples are blended in floating point and need
// not match to the last bit.
void ExpectColor(glm::vec4 actual, glm::vec4 expected) {
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_NEAR(actual[channel], expected[channel], 1e-5f) << "channel " << channel;
}

class VerticalBackgroundGradientTest : public Testing::WorldTest {
protected:
    const glm::vec4 top{1, 0.5f, 0, 1};
    const glm::vec4 bottom{0, 0.2f, 0.8f, 1};
};

TEST_F(VerticalBackgroundGradientTest, StartPaintsATwoPixelGradientThatBlendsBetweenTheQuarters) {
    auto& object = Create("Background");
    auto& image = object.Add<Platform::TextureImage>();
    auto& gradient = object.Add<VerticalBackgroundGradient>();
    gradient.SetColor(top, bottom);  // the editor's colours, as start would paint them
    const Texture& texture = *image.Texture();
    EXPECT_EQ(texture.Width(), 1);
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_EQ(texture.WrapMode(), Platform::TextureWrap::Clamp);
    EXPECT_EQ(texture.Filter(), Platform::TextureFilter::Bilinear);
    ExpectColor(texture.GetPixel(0, 0), bottom);
    ExpectColor(texture.GetPixel(0, 1), top);
    // Two rows put the bilinear centres at heights 0.25 and 0.75. Height 0.5 lies halfway between
    // them and gives the mean (0.5, 0.35, 0.4, 1), while 0.1 and 0.9 lie beyond the centres and
    // clamp to one plain colour.
    ExpectColor(texture.Sample({0.5f, 0.5f}), (top + bottom) / 2.0f);
    ExpectColor(texture.Sample({0.5f, 0.1f}), bottom);
    ExpectColor(texture.Sample({0.5f, 0.9f}), top);
    EXPECT_GT(texture.Version(), 0u) << "handed to the graphics device";
}

TEST_F(VerticalBackgroundGradientTest, NewColoursRepaintTheSameTexture) {
    auto& object = Create("Background");
    auto& image = object.Add<Platform::TextureImage>();
    auto& gradient = object.Add<VerticalBackgroundGradient>();
    Frames();
    auto first = image.Texture();
    ASSERT_TRUE(first) << "painted at start";
    // Kept from before SetColor, so that the same pointer with a higher version proves a repaint
    // in place.
    auto version = first->Version();
    gradient.SetColor(top, bottom);
    EXPECT_EQ(image.Texture(), first);
    EXPECT_EQ(gradient.BackgroundTexture(), first);
    EXPECT_GT(first->Version(), version);
    ExpectColor(first->GetPixel(0, 1), top);
}

TEST_F(VerticalBackgroundGradientTest, WithoutATextureImageTheTextureIsStillMade) {
    auto& gradient = Create("Bare").Add<VerticalBackgroundGradient>();
    gradient.SetColor(top, bottom);
    ASSERT_TRUE(gradient.BackgroundTexture());
    ExpectColor(gradient.BackgroundTexture()->GetPixel(0, 0), bottom);
}

}  // namespace
