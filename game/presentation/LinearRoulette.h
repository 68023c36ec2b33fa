#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class AnimationController;
class RectangleTransform;
class TextLabel;
}  // namespace Platform

// A pointer that sweeps a row of multiplier tiles; currentValue follows the tile under it, running or
// frozen. Tiles and pointer sit on a screen canvas, so the pointer's position is a screen point.
class LinearRoulette : public Platform::Component {
public:
    // The multiplier of the tile last found under the pointer; 0 until one is found.
    std::int32_t currentValue = 0;

    LinearRoulette();
    void Reflect(Platform::Fields& fields) override;
    void OnFrame() override;

    // Runs the pointer and lets every tile rest.
    void StartPointer();
    // Freezes the pointer; the tile under it bounces and gives its multiplier.
    void StopPointer();
    // Takes the digits of the tile's text as the multiplier; a text that is no whole number is reported
    // and leaves currentValue as it was.
    void UpdateCurrentValue(const Platform::TextLabel& pointedText);

    // Takes the multiplier of the tile under the pointer, if any (every frame, and for a panel's first
    // paint).
    void FollowPointer();
    // The first tile, in order, whose screen rectangle holds the pointer's position, or empty.
    Platform::Ref<Platform::TextLabel> FindPointedTile() const;

private:
    void SetBounce(const Platform::Ref<Platform::TextLabel>& tile, bool bounce) const;

    Platform::Ref<Platform::AnimationController> pointerAnimator;
    std::vector<Platform::Ref<Platform::TextLabel>> tiles;
    Platform::Ref<Platform::RectangleTransform> pointerRectTransform;
    std::int32_t pointerAnimatorParameterBounceId;
};
