/*
 * Looks up shop items by code or by slot, and checks the list for the two rules those lookups rest
 * on.
 */
#include "game/presentation/ShopCatalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "platform/data/FieldContext.h"
#include "platform/data/Fields.h"

// The pointer leads into Items and is valid only while that vector is left unchanged.
const ShopItem* ShopCatalogue::Find(std::int32_t code) const {
    auto found =
        std::find_if(Items.begin(), Items.end(), [code](const ShopItem& item) { return item.Code == code; });
    return found == Items.end() ? nullptr : &*found;
}

const ShopItem& ShopCatalogue::Default(LookSlot slot) const {
    // The result is dereferenced without a test for the end, so the slot must have a free look, as
    // Check demands.
    return *std::find_if(Items.begin(), Items.end(),
                         [slot](const ShopItem& item) { return item.Slot == slot && item.Price == 0; });
}

// Default() relies on the one free look per slot, and the store on codes that name one item each.
bool ShopCatalogue::Check(Platform::FieldContext& context) {
    Platform::FieldContext::FieldScope scope(context, "Items");
    std::set<std::int32_t> codes;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        // insert gives false for a code already seen: codes 1, 2, 1 fail at index 2.
        if (codes.insert(Items[i].Code).second) continue;
        Platform::FieldContext::FieldScope item(context, i);
        context.Fail(fmt::format("the code {} is used twice", Items[i].Code));
        return false;
    }
    for (auto& [slot, name] : LookSlotNames) {
        auto free = std::count_if(Items.begin(), Items.end(), [slot = slot](const ShopItem& item) {
            return item.Slot == slot && item.Price == 0;
        });
        // Both none and two or more fail.
        if (free == 1) continue;
        context.Fail(fmt::format("the slot {} needs exactly one free look, found {}", name, free));
        return false;
    }
    return true;
}

void ShopCatalogue::Reflect(Platform::Fields& fields) {
    fields.Add("Items", Items);
}
