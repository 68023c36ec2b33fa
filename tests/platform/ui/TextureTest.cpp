/*
 * Samples a texture one pixel wide and two high, where only v changes the result, and checks the
 * blend for each wrap mode and filter. A second test covers sizes and pixel coordinates out of
 * range.
 */
#include <gtest/gtest.h>

#include "platform/ui/Texture.h"

using namespace Platform;

namespace {

const glm::vec4 Bottom{0, 0, 1, 1};
const glm::vec4 Top{1, 1, 0, 1};

// Row 0 is the bottom one. The pixel centres lie at v 0.25 and 0.75, and bilinear filtering blends
// between them: v 0.375 gives (0.375 - 0.25) / 0.5 = 0.25 of the way to the top. When repeating, v
// 0 is midway between the bottom row and the top row wrapped round below it.
Texture Gradient(TextureWrap wrap, TextureFilter filter) {
    Texture texture(1, 2);
    texture.SetWrapMode(wrap);
    texture.SetFilter(filter);
    texture.SetPixel(0, 0, Bottom);
    texture.SetPixel(0, 1, Top);
    return texture;
}

TEST(TextureTest, SamplesAsTheGraphicsDeviceWould) {
    struct Case {
        const char* name;
        TextureWrap wrap;
        TextureFilter filter;
        float v;
        glm::vec4 expected;
    };
    const Case cases[] = {
        {"halfway up, an even mix", TextureWrap::Clamp, TextureFilter::Bilinear, 0.5f,
         glm::mix(Bottom, Top, 0.5f)},
        {"the lower quarter is the bottom pixel", TextureWrap::Clamp, TextureFilter::Bilinear, 0.1f, Bottom},
        {"the upper quarter is the top pixel", TextureWrap::Clamp, TextureFilter::Bilinear, 0.8f, Top},
        {"three eighths up, a quarter of the way", TextureWrap::Clamp, TextureFilter::Bilinear, 0.375f,
         glm::mix(Bottom, Top, 0.25f)},
        {"repeating blends across the edge", TextureWrap::Repeat, TextureFilter::Bilinear, 0.0f,
         glm::mix(Bottom, Top, 0.5f)},
        {"point filtering takes the nearest", TextureWrap::Clamp, TextureFilter::Point, 0.49f, Bottom},
        {"point filtering repeats beyond 1", TextureWrap::Repeat, TextureFilter::Point, 1.25f, Bottom},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        glm::vec4 sampled = Gradient(test.wrap, test.filter).Sample({0.5f, test.v});
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(sampled[channel], test.expected[channel], 1e-5f);
    }
}

TEST(TextureTest, SizesBelowOneAndPixelsOutsideAreHarmless) {
    Texture texture(0, -3);
    EXPECT_EQ(texture.Width(), 1);
    EXPECT_EQ(texture.Height(), 1);
    // The texture is 1 x 1, so x 1 is already outside: the write is dropped and the read below
    // still finds zero.
    texture.SetPixel(1, 0, Top);
    EXPECT_EQ(texture.GetPixel(0, 0), glm::vec4(0));
    EXPECT_EQ(texture.GetPixel(-1, 0), glm::vec4(0));
}

}  // namespace
