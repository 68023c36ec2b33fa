#include "game/presentation/ShopStore.h"

#include <fmt/format.h>

#include "game/match/CacheManager.h"
#include "platform/prefs/PreferenceStore.h"

using Platform::PreferenceStore;

namespace {

std::string_view SlotKey(LookSlot slot) {
    switch (slot) {
        case LookSlot::SoldierColor:
            return "SOLDIER_COLOR";
        case LookSlot::Helmet:
            return "HELMET";
        case LookSlot::Banner:
            return "BANNER";
        case LookSlot::Flag:
            return "FLAG";
    }
    return "UNKNOWN";
}

void Apply(const ShopStore::Write& write) {
    if (write.key == CacheManager::CoinsKey) {
        // Through the holder of the coins, so that the badge follows the new balance.
        CacheManager::SaveCoins(*write.value);
    } else if (write.value) {
        PreferenceStore::SetInt(write.key, *write.value);
    } else {
        PreferenceStore::DeleteKey(write.key);
    }
}

}  // namespace

std::string ShopStore::OwnedKey(const ShopItem& item) {
    return fmt::format("SHOP_OWNED_{}", item.Code);
}

std::string ShopStore::EquippedKey(LookSlot slot) {
    return fmt::format("SHOP_EQUIPPED_{}", SlotKey(slot));
}

std::string ShopStore::PendingKey(const ShopItem& item) {
    return fmt::format("SHOP_PENDING_{}", item.Code);
}

bool ShopStore::IsOwned(const ShopItem& item) {
    return item.Price == 0 || PreferenceStore::GetInt(OwnedKey(item), 0) == 1;
}

const ShopItem& ShopStore::Equipped(const ShopCatalogue& catalogue, LookSlot slot) {
    const ShopItem& fallback = catalogue.Default(slot);
    const ShopItem* item = catalogue.Find(PreferenceStore::GetInt(EquippedKey(slot), fallback.Code));
    return item && item->Slot == slot && IsOwned(*item) ? *item : fallback;
}

std::vector<ShopStore::Write> ShopStore::PurchaseWrites(const ShopItem& item, int balance) {
    int left = balance - item.Price;
    return {
        {PendingKey(item), left},
        {std::string(CacheManager::CoinsKey), left},
        {OwnedKey(item), 1},
        {PendingKey(item), std::nullopt},
    };
}

bool ShopStore::Buy(const ShopItem& item) {
    int balance = CacheManager::GetCoins();
    if (IsOwned(item) || balance < item.Price) return false;
    for (auto& write : PurchaseWrites(item, balance)) Apply(write);
    return Equip(item);
}

bool ShopStore::Equip(const ShopItem& item) {
    if (!IsOwned(item)) return false;
    PreferenceStore::SetInt(EquippedKey(item.Slot), item.Code);
    return true;
}

// A purchase charged its coins exactly when the balance is the one its journal names (a paid look is
// never free, so the balance before it differs). Coins change only in a match, never between a killed
// run and this look at its journal.
void ShopStore::Recover(const ShopCatalogue& catalogue) {
    for (auto& item : catalogue.Items) {
        auto pending = PendingKey(item);
        if (!PreferenceStore::HasKey(pending)) continue;
        bool charged = CacheManager::GetCoins() == PreferenceStore::GetInt(pending);
        if (charged && !IsOwned(item)) PreferenceStore::SetInt(OwnedKey(item), 1);
        PreferenceStore::DeleteKey(pending);
    }
}
