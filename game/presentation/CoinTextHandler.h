#pragma once

#include <memory>
#include <optional>

#include "kit/core/Observer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class TextLabel;
}
class CoinFlight;

// The stored coin count in the label of its own object, rewritten on every change of the stored coins.
// With a coin flight, a rise flies to the badge first and the label counts it as the coins land.
class CoinTextHandler : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;
    void OnStart() override;
    void OnDestroy() override;

    // Writes the stored count (not the value a notification carries), less the coins still flying to it.
    void UpdateCoins();

private:
    void OnCoinsChanged();

    Platform::Ref<Platform::TextLabel> _coinsLabel;
    Platform::Ref<CoinFlight> _coinFlight;
    std::optional<int> _seenCoins;  // the stored count at the last notification; none while subscribing
    std::shared_ptr<ZeltoGameKit::Core::Observer<int>> _coinsObserver;
};
