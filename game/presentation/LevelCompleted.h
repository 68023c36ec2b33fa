#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Platform {
class InputGroup;
class TextLabel;
}  // namespace Platform
class LinearRoulette;

// The reward panel of the win screen: the standard reward, and what it would be times the multiplier
// under the roulette's pointer. It changes no stored value: the level's coins are credited before the
// screen shows.
class LevelCompleted : public Platform::Component {
public:
    // The end of an offer of more coins; this game makes no such offer, so it is never raised.
    Platform::Event<> onCompleteWithMoreCoins;
    // Raised whenever the player takes the standard reward.
    Platform::Event<> onCompleteWithCoins;
    // The hand-over from an offer of more coins, consumed by the frame step (not stored with the scene).
    bool moreCoinsClosed = false;
    bool moreCoinsRewarded = false;

    void Reflect(Platform::Fields& fields) override;
    void OnStart() override;
    void OnFrame() override;

    // standardCoins times the multiplier under the pointer.
    std::int32_t currentMoreRewardCoins() const;
    void GetStandardCoins();
    // Runs the pointer again and lets the panel take input.
    void ResetView();

private:
    void ConsumeOfferResult();

    Platform::Ref<Platform::InputGroup> canvasGroup;
    Platform::Ref<LinearRoulette> roulette;
    Platform::Ref<Platform::TextLabel> standardCoinsText;
    Platform::Ref<Platform::TextLabel> standardCoinsButtonText;
    Platform::Ref<Platform::TextLabel> winRewardCoinsText;
    Platform::Ref<Platform::TextLabel> winRewardCoinsMultiplierText;
    std::int32_t standardCoins = 0;
};
