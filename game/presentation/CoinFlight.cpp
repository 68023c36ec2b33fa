#include "game/presentation/CoinFlight.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "game/match/GameManager.h"
#include "game/match/Services.h"
#include "game/presentation/FeedbackRanges.h"
#include "game/presentation/LevelCompleted.h"
#include "platform/camera/Camera.h"
#include "platform/core/Clock.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectangleTransform.h"

using Platform::Ref;

void CoinFlight::Reflect(Platform::Fields& fields) {
    fields.Add("_coinTemplate", _coinTemplate);
    fields.Add("_target", _target);
    fields.Add("_rewardPanel", _rewardPanel);
    fields.Add("_coinsPerFlight", _coinsPerFlight, {1, 100});
    fields.Add("_seconds", _seconds, FeedbackRanges::AnimationSeconds);
    fields.Add("_stagger", _stagger, FeedbackRanges::AnimationSeconds);
    fields.Add("_spread", _spread);
    fields.Add("_scorerHeight", _scorerHeight);
    fields.Add("_curve", _curve);
}

void CoinFlight::Fly(int coins) {
    ScreenPoint from = Origin();
    if (coins <= 0 || !_coinTemplate || !_target || !from || !from()) return;
    int sprites = std::min(coins, _coinsPerFlight);
    for (int i = 0; i < sprites; ++i) {
        int share = coins / sprites + (i < coins % sprites ? 1 : 0);
        float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sprites);
        Launch(share, static_cast<float>(i) * _stagger, from, {std::cos(angle), std::sin(angle)});
    }
}

// The soldier that scored, while its report is being scored; else the win panel's reward.
CoinFlight::ScreenPoint CoinFlight::Origin() {
    auto manager = Services::Find(&Services::GameManager);
    if (auto place = manager ? manager->ScorePlace() : std::nullopt) {
        // The camera is looked up once, not for every kill: finding it walks the whole scene.
        if (!_camera) _camera = Platform::Camera::Main();
        return [chest = *place + glm::vec3(0, _scorerHeight, 0),
                camera = _camera]() -> std::optional<glm::vec2> {
            if (!camera) return std::nullopt;
            glm::vec3 screen = camera->ScreenPointOf(chest);
            if (screen.z <= 0) return std::nullopt;
            return glm::vec2(screen);
        };
    }
    if (!_rewardPanel) return {};
    return [origin = _rewardPanel->CoinsOrigin()]() -> std::optional<glm::vec2> {
        if (!origin) return std::nullopt;
        return origin->WorldRect().Center();
    };
}

// Every sprite in the air asks for it every frame, and laying the target out walks up its canvas: it is laid
// out once a frame.
glm::vec2 CoinFlight::TargetCenter() {
    std::uint64_t frame = Platform::Clock::FrameCount();
    if (!_targetNow.center || _targetNow.frame != frame) _targetNow = {frame, _target->WorldRect().Center()};
    return *_targetNow.center;
}

// The sprite waits hidden for its delay, then eases from the origin to the target, fanned out along
// `scatter` halfway and back in at the end.
void CoinFlight::Launch(int coins, float delay, ScreenPoint from, glm::vec2 scatter) {
    auto sprite = TakeSprite();
    if (!sprite) return;
    _coinsInFlight += coins;
    auto self = Self<CoinFlight>();
    Platform::Ease ease = Platform::EaseOf(_curve);
    float seconds = _seconds;
    float spread = _spread;
    // The sprite's width and depth are read when it shows: laying a rectangle out walks its canvas, and the
    // world depth is its parents' chain of matrices, which the canvas never moves in depth.
    auto fly = [sprite, rect = sprite->Get<Platform::RectangleTransform>(), width = 0.0f, depth = 0.0f, self,
                from, delay, seconds, scatter, spread, ease](float elapsed) mutable {
        if (!sprite || !self || !self->_target || elapsed < delay) return;
        if (!sprite->ActiveSelf()) {
            sprite->SetActive(true);
            width = rect ? rect->WorldRect().width : 0;
            depth = sprite->Transform().Position().z;
        }
        float done = seconds > 0 ? std::min((elapsed - delay) / seconds, 1.0f) : 1.0f;
        glm::vec2 end = self->TargetCenter();
        glm::vec2 start = from().value_or(end);
        glm::vec2 at = glm::mix(start, end, ease(done, 0, 1)) +
                       scatter * spread * width * std::sin(done * glm::pi<float>());
        sprite->Transform().SetLocalPosition(self->ToLocal({at, depth}));
    };
    Platform::Tweens::Of(Platform::World::Current())
        .Value(Object(), 0, delay + seconds, delay + seconds, fly, tweeny::easing::linear)
        .OnComplete([self, sprite, coins] {
            if (!self) return;
            if (sprite) {
                sprite->SetActive(false);
                self->_idleSprites.push_back(sprite);
            }
            self->Land(coins);
        });
}

// A landed sprite waits hidden for the next flight: a clone is a build of the template, and every sprite
// that joins or leaves the canvas has the UI walk the canvas again.
Platform::Ref<Platform::SceneObject> CoinFlight::TakeSprite() {
    std::erase_if(_idleSprites, [](const auto& sprite) { return !sprite; });
    if (_idleSprites.empty()) {
        auto sprite = Platform::Scenes::Clone(_coinTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0));
        if (!sprite) return sprite;
        sprite->Transform().SetParent(Object().TransformRef(), false);
        sprite->SetActive(false);
        return sprite;
    }
    auto sprite = _idleSprites.back();
    _idleSprites.pop_back();
    sprite->Transform().SetLocalPosition(glm::vec3(0));
    return sprite;
}

// Every sprite in the air is placed every frame, and the way into this object's space is a walk up its
// chain of matrices and an inverse: it is taken again only once this object or an ancestor has moved.
glm::vec3 CoinFlight::ToLocal(glm::vec3 world) {
    if (!_toLocal.taken || Transform().ChangedSince(_toLocal.at))
        _toLocal = {Transform().WorldToLocal(), Platform::Transform::ChangeCount(), true};
    return glm::vec3(_toLocal.matrix * glm::vec4(world, 1));
}

void CoinFlight::Land(int coins) {
    _coinsInFlight -= coins;
    OnCoinLanded.Invoke();
}
