/*
 * Keeps a label equal to the stored coins minus those still in the air. A saved change launches a
 * flight for the gain and rewrites the label; each landing rewrites it again, until nothing is
 * flying and the full balance shows.
 */
#include "game/presentation/CoinTextHandler.h"

#include <string>

#include "game/match/CacheManager.h"
#include "game/presentation/CoinFlight.h"
#include "platform/data/Fields.h"
#include "platform/ui/TextLabel.h"

void CoinTextHandler::Reflect(Platform::Fields& fields) {
    fields.Add("_coinFlight", _coinFlight);
}

// The subject replays the last balance saved in this process, which may be another player's: only the
// changes after subscribing fly.
void CoinTextHandler::OnStart() {
    _coinsLabel = Get<Platform::TextLabel>();
    UpdateCoins();
    auto self = Self<CoinTextHandler>();
    _seenCoins.reset();
    _coinsObserver = CacheManager::CoinSubject().Subscribe([self](int) {
        if (self) self->OnCoinsChanged();
    });
    _seenCoins = CacheManager::GetCoins();
    if (_coinFlight) {
        _coinFlight->OnCoinLanded.AddListener([self] {
            if (self) self->UpdateCoins();
        });
    }
}

void CoinTextHandler::OnDestroy() {
    if (_coinsObserver) _coinsObserver->Dispose();
    _coinsObserver.reset();
}

void CoinTextHandler::OnCoinsChanged() {
    int coins = CacheManager::GetCoins();
    if (_seenCoins) {
        // Fly comes before the label update because it raises the count in flight: going from 10
        // to 14 launches 4, and the label still reads 10. A fall in the balance launches nothing
        // and shows at once.
        if (_coinFlight && coins > *_seenCoins) _coinFlight->Fly(coins - *_seenCoins);
        _seenCoins = coins;
    }
    UpdateCoins();
}

void CoinTextHandler::UpdateCoins() {
    if (!_coinsLabel) return;
    int flying = _coinFlight ? _coinFlight->CoinsInFlight() : 0;
    _coinsLabel->SetText(std::to_string(CacheManager::GetCoins() - flying));
}
