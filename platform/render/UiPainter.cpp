/*
 * Turns one UI item into quads for a SpriteBatch, which must be between Begin and End. Paint takes
 * the element's rectangle and world matrix, sets the clip, and then picks a branch by the
 * graphic's dynamic type: laid-out glyphs, a cached texture or a plain filled rectangle. Place
 * carries the corners of each quad into world space. A graphic of another type adds nothing.
 */
#include "platform/render/UiPainter.h"

#include "platform/render/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextureImage.h"

namespace Platform {

namespace {

// A rectangle of the element's own space placed in the world, with the texture coordinates of its corners.
std::array<SpriteBatch::Corner, 4> Place(const glm::mat4& toWorld, glm::vec2 min, glm::vec2 max,
                                         glm::vec2 uvMin, glm::vec2 uvMax) {
    // Elements are flat, so z is 0; w is 1 so that the matrix's translation applies.
    auto at = [&](glm::vec2 point) { return glm::vec3(toWorld * glm::vec4(point, 0, 1)); };
    return {{{at(min), uvMin},
             {at({max.x, min.y}), {uvMax.x, uvMin.y}},
             {at(max), uvMax},
             {at({min.x, max.y}), {uvMin.x, uvMax.y}}}};
}

// The rim is the glyphs drawn in the outline colour at eight points round their place, under the glyphs
// themselves: one more pass per direction, and no second font texture.
void PaintOutline(const TextLabel& label, const std::vector<Font::GlyphQuad>& glyphs,
                  const glm::mat4& toWorld, GLuint texture, SpriteBatch& batch) {
    float width = label.OutlineWidth();
    if (width <= 0) return;
    glm::vec4 color = label.OutlineColor();
    // The rim fades with its label: an outline alpha of 0.8 on a label at 0.5 is drawn at 0.4.
    color.a *= label.DrawColor().a;
    // About one over the square root of two, so the diagonal copies lie as far out as the straight
    // ones: a width of 2 moves them by 1.41 on both axes.
    constexpr float Diagonal = 0.7071f;
    const glm::vec2 directions[] = {{1, 0},
                                    {-1, 0},
                                    {0, 1},
                                    {0, -1},
                                    {Diagonal, Diagonal},
                                    {-Diagonal, Diagonal},
                                    {Diagonal, -Diagonal},
                                    {-Diagonal, -Diagonal}};
    for (glm::vec2 direction : directions) {
        glm::vec2 offset = direction * width;
        // Ten glyphs add 80 quads here. They share the font texture with the glyphs proper, so the
        // outline by itself forces no change of texture.
        for (const auto& glyph : glyphs) {
            batch.Quad(texture,
                       Place(toWorld, glyph.min + offset, glyph.max + offset, glyph.uvMin, glyph.uvMax),
                       color);
        }
    }
}

}  // namespace

void UiPainter::Paint(const UiDrawItem& item, SpriteBatch& batch) const {
    const Graphic& graphic = *item.graphic;
    auto element = graphic.Get<RectangleTransform>();
    if (!element) return;
    Rect rect = element->LocalRect();
    glm::mat4 toWorld = graphic.Transform().LocalToWorld();
    glm::vec4 color = graphic.DrawColor();
    // Set for items without a clip too, which lifts the one left by the item before.
    batch.SetClip(item.clip);
    if (auto* label = dynamic_cast<const TextLabel*>(&graphic)) {
        if (!_font) return;
        auto glyphs = _font->Layout(label->Text(), label->FontSize(), rect, label->Alignment());
        // Must come before the glyphs: later quads are drawn over earlier ones, and the rim would
        // cover the text.
        PaintOutline(*label, glyphs, toWorld, _fontTexture, batch);
        for (auto& glyph : glyphs) {
            batch.Quad(_fontTexture, Place(toWorld, glyph.min, glyph.max, glyph.uvMin, glyph.uvMax), color);
        }
    } else if (auto* picture = dynamic_cast<const TextureImage*>(&graphic)) {
        if (!picture->Texture()) return;
        batch.Quad(_textures.Get(picture->Texture()), Place(toWorld, rect.Min(), rect.Max(), {0, 0}, {1, 1}),
                   color);
    } else if (auto* image = dynamic_cast<const Image*>(&graphic)) {
        if (image->FillAmount() <= 0) return;
        // The left edge stays and the right one moves: x 10, width 200 and a fill of 0.25 end at
        // 60.
        glm::vec2 max(rect.x + rect.width * image->FillAmount(), rect.y + rect.height);
        // Texture 0 stands for plain colour, so the texture coordinates make no difference here.
        batch.Quad(0, Place(toWorld, rect.Min(), max, {0, 0}, {1, 1}), color);
    }
}

}  // namespace Platform
