#pragma once

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Texture.h"

namespace Platform {

// A texture stretched over the element's rectangle and tinted by its colour; draws nothing without one.
// Fields: those of Graphic (textures are made in code).
class TextureImage : public Graphic {
public:
    const std::shared_ptr<Platform::Texture>& Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<Platform::Texture> texture) { _texture = std::move(texture); }

private:
    std::shared_ptr<Platform::Texture> _texture;
};

}  // namespace Platform
