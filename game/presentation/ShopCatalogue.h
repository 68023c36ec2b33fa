#pragma once

#include <optional>
#include <vector>

#include "game/presentation/ShopItem.h"

namespace Platform {
class Fields;
class FieldContext;
}  // namespace Platform

// The shop's list of looks, an asset. Every slot has exactly one free look, the one a new player wears,
// and no two looks share a code.
struct ShopCatalogue {
    std::vector<ShopItem> Items;

    // The item with `code`, if the list has one.
    const ShopItem* Find(std::int32_t code) const;
    // The free look of `slot`.
    const ShopItem& Default(LookSlot slot) const;

    bool Check(Platform::FieldContext& context);
    void Reflect(Platform::Fields& fields);
};
