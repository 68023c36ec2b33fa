#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace Platform {

// Beside a screen canvas: lays the canvas out at a reference resolution and scales it to the real screen.
// Fields: "referenceResolution" (default 1080 x 1920), "matchWidthOrHeight" (0 follows the width, 1 the
// height, between them a logarithmic blend, so that halfway fits a screen twice as wide as it is tall the
// same as one twice as tall as it is wide).
class CanvasScaler : public Component {
public:
    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution) { _referenceResolution = resolution; }
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }

    // Screen pixels per reference unit on a screen of this size.
    float ScaleFactor(glm::vec2 screenSize) const;

    void Reflect(Fields& fields) override;

private:
    glm::vec2 _referenceResolution{1080, 1920};
    float _matchWidthOrHeight = 0;
};

}  // namespace Platform
