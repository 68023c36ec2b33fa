#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Platform {
class InputGroup;
class RectangleTransform;
class TextLabel;
}  // namespace Platform
class LinearRoulette;

// The reward panel of the win screen: the standard reward, and what it would be times the multiplier
// under the roulette's pointer. The level's reward is credited before the screen shows; stopping the
// roulette (GetMoreCoins) credits the rest of that reward times the multiplier, once.
class LevelCompleted : public Platform::Component {
public:
    // Raised once the multiplied reward has been credited.
    Platform::Event<> onCompleteWithMoreCoins;
    // Raised whenever the player takes the standard reward.
    Platform::Event<> onCompleteWithCoins;
    // The hand-over from an offer of more coins, consumed by the frame step (not stored with the scene).
    bool moreCoinsClosed = false;
    bool moreCoinsRewarded = false;

    void Reflect(Platform::Fields& fields) override;
    // The panel's labels are written on creation too: the screen that shows it is drawn before its start.
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    // standardCoins times the multiplier under the pointer.
    std::int32_t currentMoreRewardCoins() const;
    void GetStandardCoins();
    // Stops the pointer and collects the multiplied reward it lands on (the STOP button); only the first
    // call of a panel collects.
    void GetMoreCoins();
    // There is no rewarded offer in this game: the same as GetMoreCoins.
    void GetMoreCoinsByAds();
    // Credits `coins` as the whole reward of the level: the level's reward, which the game manager has
    // already put in the balance, is not counted twice. Ends the offer as rewarded.
    void CollectCoins(int coins);
    // Runs the pointer again and lets the panel take input.
    void ResetView();
    // Where the panel's credits fly from: the standard reward, and the multiplied one once it is collected.
    Platform::Ref<Platform::RectangleTransform> CoinsOrigin() const;

private:
    void ConsumeOfferResult();
    void WriteLabels();
    // What the game manager credited for the completed level (the settings' reward per level).
    static std::int32_t CreditedLevelReward();

    Platform::Ref<Platform::InputGroup> canvasGroup;
    Platform::Ref<LinearRoulette> roulette;
    Platform::Ref<Platform::TextLabel> standardCoinsText;
    Platform::Ref<Platform::TextLabel> standardCoinsButtonText;
    Platform::Ref<Platform::TextLabel> winRewardCoinsText;
    Platform::Ref<Platform::TextLabel> winRewardCoinsMultiplierText;
    std::int32_t standardCoins = 0;
    bool _moreCoinsCollected = false;
};
