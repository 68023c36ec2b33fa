#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace Platform {

// How the scene's air looks, as scene data: a sky that blends from `skyHorizon` at the bottom of the
// screen to `skyTop` at its top behind everything, and fog that blends meshes toward `skyHorizon` from
// `fogStart` to `fogEnd` (distances from the camera), so that far ground melts into the sky, and
// `antiAliasing` samples per pixel (below 2: none). The first active one to be created is used; without one
// the sky is a plain colour, there is no fog and no anti-aliasing.
class Atmosphere : public Component {
public:
    // Joins the renderer, which draws with the first active one.
    void OnCreate() override;

    glm::vec4 SkyTop() const { return _skyTop; }
    glm::vec4 SkyHorizon() const { return _skyHorizon; }
    float FogStart() const { return _fogStart; }
    float FogEnd() const { return _fogEnd; }
    int AntiAliasing() const { return _antiAliasing; }
    void SetAntiAliasing(int samples) { _antiAliasing = samples; }

    void Reflect(Fields& fields) override {
        fields.Add("skyTop", _skyTop);
        fields.Add("skyHorizon", _skyHorizon);
        fields.Add("fogStart", _fogStart);
        fields.Add("fogEnd", _fogEnd);
        fields.Add("antiAliasing", _antiAliasing);
    }

private:
    glm::vec4 _skyTop{0.55f, 0.74f, 0.90f, 1};
    glm::vec4 _skyHorizon{0.55f, 0.74f, 0.90f, 1};
    float _fogStart = 1e6f;
    float _fogEnd = 2e6f;
    int _antiAliasing = 0;
};

}  // namespace Platform
