#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Rect.h"
#include "platform/ui/TextAlignment.h"

namespace Platform {

// A TrueType font baked once into an alpha atlas (Latin-1), and the layout of text in it.
class Font {
public:
    static constexpr int AtlasSize = 1024;
    // The height, ascender to descender, at which glyphs are baked.
    static constexpr float BakeHeight = 64;

    // Reads and bakes the font file; nullptr when it cannot be read or is no font.
    static std::unique_ptr<Font> Load(const std::string& path);
    ~Font();

    // AtlasSize x AtlasSize coverage values, the top row first.
    const std::vector<std::uint8_t>& Atlas() const { return _atlas; }

    // A glyph's rectangle (y up) and its atlas coordinates at the matching corners (v grows downward in the
    // atlas, so uvMin.y lies below uvMax.y on screen and above it in the atlas).
    struct GlyphQuad {
        glm::vec2 min;
        glm::vec2 max;
        glm::vec2 uvMin;
        glm::vec2 uvMax;
    };
    // Lays out UTF-8 text in `area` with lines `size` high (ascender to descender), split at '\n' and placed
    // by `alignment`. Characters outside the atlas show as '?'.
    std::vector<GlyphQuad> Layout(std::string_view text, float size, const Rect& area,
                                  TextAlignment alignment) const;

private:
    struct Baked;
    explicit Font(std::unique_ptr<Baked> baked);
    float LineWidth(std::string_view line) const;

    std::unique_ptr<Baked> _baked;
    std::vector<std::uint8_t> _atlas;
};

}  // namespace Platform
