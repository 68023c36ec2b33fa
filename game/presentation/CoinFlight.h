#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/tween/EaseCurve.h"

namespace Platform {
class Camera;
class RectangleTransform;
}  // namespace Platform
class LevelCompleted;

// Coin sprites that fly to the coin badge from where coins were earned: from the soldier whose report
// credits them (seen through the main camera), or else from the win panel's reward. A credit flies as up
// to `_coinsPerFlight` sprites, each carrying a share of it, which the badge counts as it lands. The
// stored balance is not touched: the flight only shows it.
class CoinFlight : public Platform::Component {
public:
    // Raised as each sprite lands.
    Platform::Event<> OnCoinLanded;

    void Reflect(Platform::Fields& fields) override;

    // Flies a credit of `coins`. Nothing flies, and nothing is held back, without a sprite template, a
    // target, or a place the coins came from.
    void Fly(int coins);
    // The coins that sprites still carry on their way.
    int CoinsInFlight() const { return _coinsInFlight; }

private:
    // A screen point that may move while the sprites fly (a panel sliding in, a shaking camera); empty
    // while it cannot be seen.
    using ScreenPoint = std::function<std::optional<glm::vec2>()>;

    ScreenPoint Origin();
    glm::vec2 TargetCenter();
    void Launch(int coins, float delay, ScreenPoint from, glm::vec2 scatter);
    void Land(int coins);
    // A hidden sprite below this object, made from the template when none is waiting; empty without one.
    Platform::Ref<Platform::SceneObject> TakeSprite();
    // A world point in this object's space, where the sprites hang.
    glm::vec3 ToLocal(glm::vec3 world);

    Platform::TemplateRef _coinTemplate;
    Platform::Ref<Platform::RectangleTransform> _target;
    Platform::Ref<LevelCompleted> _rewardPanel;
    int _coinsPerFlight = 6;
    float _seconds = 0.7f;
    // Seconds between one sprite's start and the next one's.
    float _stagger = 0.06f;
    // How far the sprites fan out on their way, in sprite widths.
    float _spread = 1.5f;
    // How high above a scoring soldier's feet its coins rise from (its chest), in world units.
    float _scorerHeight = 3;
    Platform::EaseCurve _curve = Platform::EaseCurve::CubicIn;
    int _coinsInFlight = 0;
    std::vector<Platform::Ref<Platform::SceneObject>> _idleSprites;
    Platform::Ref<Platform::Camera> _camera;  // the main camera, found by the first kill's coins
    // The target's centre as laid out in the frame that asked last.
    struct {
        std::uint64_t frame = 0;
        std::optional<glm::vec2> center;
    } _targetNow;
    // The way from the world into this object's space, and the transforms' change count when it was taken.
    struct {
        glm::mat4 matrix{1};
        std::uint64_t at = 0;
        bool taken = false;
    } _toLocal;
};
