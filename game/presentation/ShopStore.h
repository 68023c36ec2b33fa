#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/presentation/ShopCatalogue.h"

// What the player owns and wears, kept in the preference store beside the coins:
//   "SHOP_OWNED_<code>"     1 once the look is bought (free looks are owned without it);
//   "SHOP_EQUIPPED_<SLOT>"  the code of the look worn in the slot ("SHOP_EQUIPPED_HELMET");
//   "SHOP_PENDING_<code>"   while a purchase is under way, the balance it leaves.
// The store writes one key at a time, so a purchase is a short journal: the pending balance, the new
// balance, the ownership, then the journal's end. A run killed between any two of these writes leaves
// either the whole purchase or none of it once Recover() has looked at the journal.
class ShopStore {
public:
    ShopStore() = delete;

    // One write of a purchase: a value to store, or no value to delete the key.
    struct Write {
        std::string key;
        std::optional<int> value;
    };

    static bool IsOwned(const ShopItem& item);
    // The look worn in `slot`: the equipped one while it is owned and listed, else the slot's free one.
    static const ShopItem& Equipped(const ShopCatalogue& catalogue, LookSlot slot);
    // Buys and equips `item` when it is not owned and the coins cover its price; false otherwise, with
    // nothing stored.
    static bool Buy(const ShopItem& item);
    // Wears an owned look; false when it is not owned.
    static bool Equip(const ShopItem& item);
    // Finishes or drops a purchase that a killed run left half written.
    static void Recover(const ShopCatalogue& catalogue);

    // The writes that buy `item` out of `balance`, in the order they are made.
    static std::vector<Write> PurchaseWrites(const ShopItem& item, int balance);
    static std::string OwnedKey(const ShopItem& item);
    static std::string EquippedKey(LookSlot slot);
    static std::string PendingKey(const ShopItem& item);
};
