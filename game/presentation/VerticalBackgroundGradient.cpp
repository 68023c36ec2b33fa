/*
 * Writes two colours into a two-pixel texture and hands it to the image on the same object,
 * reusing the texture on later calls.
 */
#include "game/presentation/VerticalBackgroundGradient.h"

#include "platform/data/Fields.h"
#include "platform/ui/Texture.h"
#include "platform/ui/TextureImage.h"

void VerticalBackgroundGradient::Reflect(Platform::Fields& fields) {
    fields.Add("_colorTop", _colorTop);
    fields.Add("_colorBottom", _colorBottom);
}

void VerticalBackgroundGradient::SetColor(glm::vec4 colorTop, glm::vec4 colorBottom) {
    if (!_rawImage) _rawImage = Get<Platform::TextureImage>();
    if (!_backgroundTexture) {
        _backgroundTexture = std::make_shared<Platform::Texture>(1, 2);
        // With wrapping, the filter would mix the opposite row in at the edges: the very bottom
        // would be half top colour.
        _backgroundTexture->SetWrapMode(Platform::TextureWrap::Clamp);
        _backgroundTexture->SetFilter(Platform::TextureFilter::Bilinear);
    }
    // Row 0 is the bottom row.
    _backgroundTexture->SetPixel(0, 0, colorBottom);
    _backgroundTexture->SetPixel(0, 1, colorTop);
    _backgroundTexture->Apply();
    if (_rawImage) _rawImage->SetTexture(_backgroundTexture);
}
