#include "game/presentation/CoinTextHandler.h"

#include <string>

#include "game/match/CacheManager.h"
#include "platform/ui/TextLabel.h"

void CoinTextHandler::OnStart() {
    _coinsLabel = Get<Platform::TextLabel>();
    UpdateCoins();
    _coinsObserver = CacheManager::CoinSubject().Subscribe([self = Self<CoinTextHandler>()](int) {
        if (self) self->UpdateCoins();
    });
}

void CoinTextHandler::OnDestroy() {
    if (_coinsObserver) _coinsObserver->Dispose();
    _coinsObserver.reset();
}

void CoinTextHandler::UpdateCoins() {
    if (_coinsLabel) _coinsLabel->SetText(std::to_string(CacheManager::GetCoins()));
}
