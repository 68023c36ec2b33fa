/*
 * Turns a TrueType file into a glyph atlas, and text into positioned quads over it. Load checks
 * the file, takes its line metrics and packs two character ranges at one height; layout then needs
 * only those metrics and glyph records. Layout splits the text into lines, measures each with
 * LineWidth, then walks it again to emit quads scaled from the baked height. Both walks share
 * NextCodePoint and Find, so measured and drawn widths agree.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <fstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace Platform {

namespace {

// The baked ranges: printable ASCII and the printable upper half of Latin-1.
constexpr int AsciiFirst = 32, AsciiCount = 95;
constexpr int LatinFirst = 160, LatinCount = 96;
// Must lie in the ASCII range, since Find indexes that table with it.
constexpr int Fallback = '?';

// The next code point of UTF-8 text; malformed bytes read as themselves.
int NextCodePoint(std::string_view text, std::size_t& at) {
    auto byte = static_cast<unsigned char>(text[at++]);
    // The lead byte tells how many bytes follow. A sequence cut off by the end of the text yields
    // its lead byte alone, so `at` still advances and callers' loops end.
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    if (extra == 0 || at + extra > text.size()) return byte;
    // Keeps the lead byte's payload bits: C3 A9 gives 3, then 3 * 64 + 41 = 233.
    int codePoint = byte & (0x3F >> extra);
    for (int i = 0; i < extra; ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    return codePoint;
}

}  // namespace

struct Font::Baked {
    std::vector<unsigned char> file;
    stbtt_packedchar ascii[AsciiCount];
    stbtt_packedchar latin[LatinCount];
    float ascent = 0;       // at BakeHeight
    float lineAdvance = 0;  // at BakeHeight

    // A glyph as stb addresses it: its range and its index there.
    struct Glyph {
        const stbtt_packedchar* range;
        int index;
    };
    // 233 lies in the second range, at index 233 - 160 = 73. Control characters such as a tab fall
    // through to '?', index 31.
    Glyph Find(int codePoint) const {
        if (codePoint >= AsciiFirst && codePoint < AsciiFirst + AsciiCount)
            return {ascii, codePoint - AsciiFirst};
        if (codePoint >= LatinFirst && codePoint < LatinFirst + LatinCount)
            return {latin, codePoint - LatinFirst};
        return {ascii, Fallback - AsciiFirst};
    }
};

Font::Font(std::unique_ptr<Baked> baked) : _baked(std::move(baked)) {}
// Defined here because destroying the unique_ptr needs the complete Baked type.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    auto baked = std::make_unique<Baked>();
    // In one read: a byte at a time takes a good part of a phone page's start.
    baked->file.resize(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(baked->file.data()), static_cast<std::streamsize>(baked->file.size()));
    if (!in) return nullptr;
    // stb reads the file's tables unchecked: only a file that starts as a font goes further.
    int offset = baked->file.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(baked->file.data(), 0);
    stbtt_fontinfo info;
    if (offset < 0 || !stbtt_InitFont(&info, baked->file.data(), offset)) return nullptr;
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // The descent is negative, so ascent 1500, descent -500 and gap 100 scale by 64 / 2000 =
    // 0.032: ascent 48, line advance 67.2.
    float scale = stbtt_ScaleForPixelHeight(&info, BakeHeight);
    baked->ascent = ascent * scale;
    baked->lineAdvance = (ascent - descent + lineGap) * scale;

    std::unique_ptr<Font> font(new Font(std::move(baked)));
    font->_atlas.assign(std::size_t(AtlasSize) * AtlasSize, 0);
    stbtt_pack_context pack;
    // Padding keeps neighbours apart in the atlas's smaller mipmap levels.
    if (!stbtt_PackBegin(&pack, font->_atlas.data(), AtlasSize, AtlasSize, 0, 4, nullptr)) return nullptr;
    stbtt_pack_range ranges[2] = {};
    // A positive size means ascender to descender in pixels, the same scale as the metrics above.
    ranges[0] = {BakeHeight, AsciiFirst, nullptr, AsciiCount, font->_baked->ascii, 0, 0};
    ranges[1] = {BakeHeight, LatinFirst, nullptr, LatinCount, font->_baked->latin, 0, 0};
    bool packed = stbtt_PackFontRanges(&pack, font->_baked->file.data(), 0, ranges, 2);
    stbtt_PackEnd(&pack);
    return packed ? std::move(font) : nullptr;
}

// The result is in baked pixels; callers scale it.
float Font::LineWidth(std::string_view line) const {
    float width = 0;
    for (std::size_t at = 0; at < line.size();) {
        auto glyph = _baked->Find(NextCodePoint(line, at));
        width += glyph.range[glyph.index].xadvance;
    }
    return width;
}

std::vector<Font::GlyphQuad> Font::Layout(std::string_view text, float size, const Rect& area,
                                          TextAlignment alignment) const {
    std::vector<GlyphQuad> quads;
    if (size <= 0) return quads;
    float scale = size / BakeHeight;
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        std::size_t end = text.find('\n', start);
        lines.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    float lineAdvance = _baked->lineAdvance * scale;
    // There is at least one line, even for empty text, so the subtraction cannot wrap. A trailing
    // '\n' counts as another line.
    float blockHeight = size + (lines.size() - 1) * lineAdvance;
    // With y up, placement 0 rests the block on the area's bottom and 1 meets its top. Text larger
    // than the area spills over rather than being clipped.
    float blockTop = area.y + blockHeight + (area.height - blockHeight) * VerticalPlacement(alignment);
    float baseline = blockTop - _baked->ascent * scale;
    for (std::string_view line : lines) {
        float left = area.x + (area.width - LineWidth(line) * scale) * HorizontalPlacement(alignment);
        float pen = 0, penY = 0;
        for (std::size_t at = 0; at < line.size();) {
            auto glyph = _baked->Find(NextCodePoint(line, at));
            stbtt_aligned_quad quad;
            // Advances `pen` in baked pixels even for a space, which therefore keeps its width
            // though it adds no quad.
            stbtt_GetPackedQuad(glyph.range, AtlasSize, AtlasSize, glyph.index, &pen, &penY, &quad, 0);
            if (quad.x1 <= quad.x0) continue;  // a space
            // stb's y grows downward from the baseline, so y1 is the glyph's bottom and is
            // subtracted to give the lower corner.
            quads.push_back({{left + quad.x0 * scale, baseline - quad.y1 * scale},
                             {left + quad.x1 * scale, baseline - quad.y0 * scale},
                             {quad.s0, quad.t1},
                             {quad.s1, quad.t0}});
        }
        baseline -= lineAdvance;
    }
    return quads;
}

}  // namespace Platform
