/*
 * Shows the standard and multiplied rewards and credits the multiplied one. GetMoreCoins stops the
 * roulette, works out the whole reward and passes it to CollectCoins, which adds the uncredited
 * part to the balance, sets the two hand-over flags and raises the event. The next frame's
 * ConsumeOfferResult clears those flags, while _moreCoinsCollected stays set and blocks a second
 * collection.
 */
#include "game/presentation/LevelCompleted.h"

#include <algorithm>
#include <string>

#include "game/match/CacheManager.h"
#include "game/match/GameSettings.h"
#include "game/match/Services.h"
#include "game/presentation/LinearRoulette.h"
#include "platform/data/Fields.h"
#include "platform/log/Log.h"
#include "platform/math/Saturating.h"
#include "platform/ui/InputGroup.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/TextLabel.h"

namespace {
void Write(const Platform::Ref<Platform::TextLabel>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}
}  // namespace

void LevelCompleted::Reflect(Platform::Fields& fields) {
    fields.Add("onCompleteWithMoreCoins", onCompleteWithMoreCoins);
    fields.Add("onCompleteWithCoins", onCompleteWithCoins);
    fields.Add("canvasGroup", canvasGroup);
    fields.Add("roulette", roulette);
    fields.Add("standardCoinsText", standardCoinsText);
    fields.Add("standardCoinsButtonText", standardCoinsButtonText);
    fields.Add("winRewardCoinsText", winRewardCoinsText);
    fields.Add("winRewardCoinsMultiplierText", winRewardCoinsMultiplierText);
    fields.Add("standardCoins", standardCoins);
    fields.Operation("GetStandardCoins", [this] { GetStandardCoins(); });
    fields.Operation("GetMoreCoins", [this] { GetMoreCoins(); });
    fields.Operation("GetMoreCoinsByAds", [this] { GetMoreCoinsByAds(); });
}

void LevelCompleted::OnCreate() {
    // Reads the tile under the pointer first, so that the labels written next show its multiplier
    // and not the stored value.
    if (roulette) roulette->FollowPointer();
    WriteLabels();
}

void LevelCompleted::OnStart() {
    WriteLabels();
    if (roulette) roulette->StartPointer();
}

void LevelCompleted::OnFrame() {
    ConsumeOfferResult();
    WriteLabels();
}

void LevelCompleted::WriteLabels() {
    Write(standardCoinsText, std::to_string(standardCoins));
    Write(standardCoinsButtonText, std::to_string(standardCoins) + " is enough");
    Write(winRewardCoinsText, std::to_string(currentMoreRewardCoins()));
    Write(winRewardCoinsMultiplierText, "X" + std::to_string(roulette ? roulette->currentValue : 0));
}

// An offer that ended with its reward is logged; one closed without it gives the roulette another go.
void LevelCompleted::ConsumeOfferResult() {
    if (!moreCoinsClosed) return;
    if (!moreCoinsRewarded) {
        ResetView();
        moreCoinsClosed = false;
        return;
    }
    moreCoinsClosed = false;
    moreCoinsRewarded = false;
    int multiplier = roulette ? roulette->currentValue : 0;
    Platform::Log::Info("Reward coins amount: " + std::to_string(currentMoreRewardCoins()) +
                        ", multiplier: " + std::to_string(multiplier));
}

std::int32_t LevelCompleted::currentMoreRewardCoins() const {
    // For display and the log only; the amount credited comes from CreditedLevelReward. Without a
    // roulette the multiplier is 0.
    return standardCoins * (roulette ? roulette->currentValue : 0);
}

void LevelCompleted::GetStandardCoins() {
    onCompleteWithCoins.Invoke();
}

// The multiplied reward is the level's credited reward times the multiplier: standardCoins only shows
// a figure, set in the editor, and need not be what the level paid.
void LevelCompleted::GetMoreCoins() {
    // Checked before the roulette is touched, so a repeated press does not stop the pointer or
    // change the multiplier again.
    if (_moreCoinsCollected) return;
    // StopPointer refreshes currentValue from the tile it stops on, so it has to run before the
    // labels and the reward read the multiplier.
    if (roulette) roulette->StopPointer();
    WriteLabels();
    CollectCoins(
        Platform::Saturating::Multiply(CreditedLevelReward(), roulette ? roulette->currentValue : 0));
}

void LevelCompleted::GetMoreCoinsByAds() {
    GetMoreCoins();
}

void LevelCompleted::CollectCoins(int coins) {
    if (_moreCoinsCollected) return;
    // Set before the event is raised, so a listener that calls back in cannot collect twice, and
    // CoinsOrigin already gives it the multiplied label.
    _moreCoinsCollected = true;
    // With 50 credited and a multiplier of 3, coins is 150 and 100 is added. A multiplier of 0 or
    // 1 adds nothing, and the floor at 0 keeps a smaller reward from taking coins away.
    int extra = std::max(coins - CreditedLevelReward(), 0);
    if (extra > 0) CacheManager::SaveCoins(CacheManager::GetCoins() + extra);
    // Both flags go up together: closed without rewarded would make ConsumeOfferResult restart the
    // pointer.
    moreCoinsRewarded = true;
    moreCoinsClosed = true;
    onCompleteWithMoreCoins.Invoke();
}

std::int32_t LevelCompleted::CreditedLevelReward() {
    return Services::SettingsOrDefaults().CoinsPerLevel;
}

void LevelCompleted::ResetView() {
    if (roulette) roulette->StartPointer();
    if (canvasGroup) canvasGroup->SetInteractable(true);
}

Platform::Ref<Platform::RectangleTransform> LevelCompleted::CoinsOrigin() const {
    const auto& label = _moreCoinsCollected ? winRewardCoinsText : standardCoinsText;
    return label ? label->Get<Platform::RectangleTransform>() : Platform::Ref<Platform::RectangleTransform>();
}
