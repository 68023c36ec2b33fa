#pragma once

#include <memory>

#include "kit/core/Observer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class TextLabel;
}

// The stored coin count in the label of its own object, rewritten on every change of the stored coins.
class CoinTextHandler : public Platform::Component {
public:
    void OnStart() override;
    void OnDestroy() override;

    // Writes the stored count (not the value a notification carries).
    void UpdateCoins();

private:
    Platform::Ref<Platform::TextLabel> _coinsLabel;
    std::shared_ptr<ZeltoGameKit::Core::Observer<int>> _coinsObserver;
};
