#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Platform {

// What a texture shows outside 0..1: the edge pixel (Clamp) or the texture again (Repeat).
enum class TextureWrap { Clamp, Repeat };
// Point shows the nearest pixel; Bilinear blends the four around the sample point.
enum class TextureFilter { Point, Bilinear };

// A small RGBA texture made in code (a 1 x 2 gradient, a swatch). Row 0 is the bottom row. Pixels live
// here; Apply() marks them for upload, which the renderer does before it next draws the texture, so a
// texture can be made and read without a graphics device.
class Texture {
public:
    // Every pixel starts transparent black. Sizes below 1 count as 1.
    Texture(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureWrap WrapMode() const { return _wrap; }
    void SetWrapMode(TextureWrap wrap) { _wrap = wrap; }
    TextureFilter Filter() const { return _filter; }
    void SetFilter(TextureFilter filter) { _filter = filter; }

    // Out-of-range coordinates are ignored (set) or read as transparent black (get).
    void SetPixel(int x, int y, glm::vec4 color);
    glm::vec4 GetPixel(int x, int y) const;
    // Row by row from the bottom, Width() x Height() colours.
    const std::vector<glm::vec4>& Pixels() const { return _pixels; }
    // Hands the current pixels, wrap mode and filter to the graphics device (on its next draw).
    void Apply() { ++_version; }
    // Counts the Apply() calls: the renderer uploads again when it changes.
    std::uint64_t Version() const { return _version; }

    // The colour shown at texture coordinate uv ((0, 0) the lower-left corner, (1, 1) the upper right),
    // with this texture's wrap mode and filter, as the graphics device samples it.
    glm::vec4 Sample(glm::vec2 uv) const;

private:
    glm::vec4 Texel(int x, int y) const;

    int _width;
    int _height;
    TextureWrap _wrap = TextureWrap::Repeat;
    TextureFilter _filter = TextureFilter::Bilinear;
    std::vector<glm::vec4> _pixels;
    std::uint64_t _version = 0;
};

}  // namespace Platform
