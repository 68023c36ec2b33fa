/*
 * Names an item's stored fields and bounds Code and Price; the default Code of 0 lies outside its
 * range.
 */
#include "game/presentation/ShopItem.h"

#include "platform/data/Fields.h"

void ShopItem::Reflect(Platform::Fields& fields) {
    fields.Add("Code", Code, {1, 1000000});
    fields.Add("Name", Name);
    fields.Add("Slot", Slot);
    fields.Add("Price", Price, {0, 1000000});
    fields.Add("Color", Color);
    fields.Add("Trim", Trim);
    fields.Add("Accent", Accent);
    fields.Add("Visible", Visible);
}
