#pragma once

#include "platform/render/SpriteBatch.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/UiSystem.h"

namespace Platform {

class Font;

// Turns the UI's graphics into quads: images (their fill cut from the left), texture images, and the glyphs
// of text labels (only with a font).
class UiPainter {
public:
    UiPainter(const Font* font, GLuint fontTexture, TextureCache& textures)
        : _font(font), _fontTexture(fontTexture), _textures(textures) {}

    void Paint(const UiDrawItem& item, SpriteBatch& batch) const;

private:
    const Font* _font;
    GLuint _fontTexture;
    TextureCache& _textures;
};

}  // namespace Platform
