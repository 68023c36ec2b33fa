#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace Platform {

// A soft round shadow on the ground (y 0) under its object, drawn before the particles: a dark disc of
// `radius` whose middle is `opacity` black. Fields: "radius", "opacity".
class BlobShadow : public Component {
public:
    float Radius() const { return _radius; }
    float Opacity() const { return _opacity; }

    void Reflect(Fields& fields) override {
        fields.Add("radius", _radius);
        fields.Add("opacity", _opacity);
    }
    void OnCreate() override;

private:
    float _radius = 1;
    float _opacity = 0.45f;
};

}  // namespace Platform
