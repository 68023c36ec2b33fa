#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Texture;
class TextureImage;
}  // namespace Platform

// A vertical two-colour gradient on the texture image of its own object: a 1 x 2 texture, clamped and
// filtered bilinearly, so that the lower quarter shows the bottom colour, the upper quarter the top one and
// the blend runs between them. Painted on creation (a screen activated mid-frame is drawn before its
// components start) and again at start; SetColor repaints at once.
class VerticalBackgroundGradient : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;
    void OnCreate() override { SetColor(_colorTop, _colorBottom); }
    void OnStart() override { SetColor(_colorTop, _colorBottom); }

    void SetColor(glm::vec4 colorTop, glm::vec4 colorBottom);

    // Made on the first SetColor and kept for the component's lifetime.
    const std::shared_ptr<Platform::Texture>& BackgroundTexture() const { return _backgroundTexture; }

private:
    glm::vec4 _colorTop{1};
    glm::vec4 _colorBottom{1};
    Platform::Ref<Platform::TextureImage> _rawImage;
    std::shared_ptr<Platform::Texture> _backgroundTexture;
};
