/*
 * Runs the shop panel around _index, the position in the catalogue of the look on display. Opening
 * and browsing change the index and then call ShowItem, which redraws the whole panel from the
 * catalogue, ShopStore and the coin count. Buying and equipping go through ShopStore, and only a
 * success leads to Dressed, which updates the field and redraws the panel.
 */
#include "game/presentation/Shop.h"

#include <fmt/format.h>

#include "game/match/CacheManager.h"
#include "game/presentation/Looks.h"
#include "game/presentation/ShopStore.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

using Platform::Ref;

namespace {

std::string_view SlotCaption(LookSlot slot) {
    switch (slot) {
        case LookSlot::SoldierColor:
            return "SOLDIERS";
        case LookSlot::Helmet:
            return "HELMET";
        case LookSlot::Banner:
            return "BANNER";
        case LookSlot::Flag:
            return "CASTLE FLAG";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

void SetText(const Ref<Platform::TextLabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetShown(const Ref<Platform::Button>& button, bool shown) {
    if (button) button->Object().SetActive(shown);
}

// Takes a pointer to a Shop method, so that one listener serves all the buttons; a button that is
// not set is skipped.
template <class Operation>
void OnClick(const Ref<Platform::Button>& button, Ref<Shop> shop, Operation operation) {
    if (!button) return;
    button->OnClick.AddListener([shop, operation] {
        if (shop) (shop.Get()->*operation)();
    });
}

}  // namespace

void Shop::Reflect(Platform::Fields& fields) {
    fields.Add("_catalogue", _catalogue);
    fields.Add("_looks", _looks);
    fields.Add("_content", _content);
    fields.Add("_openButton", _openButton);
    fields.Add("_closeButton", _closeButton);
    fields.Add("_previousButton", _previousButton);
    fields.Add("_nextButton", _nextButton);
    fields.Add("_buyButton", _buyButton);
    fields.Add("_equipButton", _equipButton);
    fields.Add("_nameText", _nameText);
    fields.Add("_slotText", _slotText);
    fields.Add("_pageText", _pageText);
    fields.Add("_stateText", _stateText);
    fields.Add("_buyText", _buyText);
    fields.Add("_equipText", _equipText);
    fields.Add("_colorSwatch", _colorSwatch);
    fields.Add("_accentSwatch", _accentSwatch);
    fields.Add("_emptySwatchColor", _emptySwatchColor);
    fields.Operation("Open", [this] { Open(); });
    fields.Operation("Close", [this] { Close(); });
}

void Shop::OnCreate() {
    if (_content) _content->SetActive(false);
}

void Shop::OnStart() {
    if (_catalogue) ShopStore::Recover(*_catalogue);
    BindButtons();
}

void Shop::BindButtons() {
    auto self = Self<Shop>();
    OnClick(_openButton, self, &Shop::Open);
    OnClick(_closeButton, self, &Shop::Close);
    OnClick(_previousButton, self, &Shop::Previous);
    OnClick(_nextButton, self, &Shop::Next);
    OnClick(_buyButton, self, &Shop::BuyShown);
    OnClick(_equipButton, self, &Shop::EquipShown);
}

void Shop::Open() {
    // With no items the panel stays closed, as there would be nothing to show.
    if (!_catalogue || _catalogue->Items.empty()) return;
    _index = 0;
    // Filled before it is made visible, so the look from the last visit does not appear.
    ShowItem();
    if (_content) _content->SetActive(true);
}

void Shop::Close() {
    if (_content) _content->SetActive(false);
}

bool Shop::IsOpen() const {
    return _content && _content->ActiveSelf();
}

// Null without a catalogue or when the index is past its end. Next and Previous test it first,
// which also keeps them from taking a remainder by a size of 0.
const ShopItem* Shop::Shown() const {
    return _catalogue && _index < _catalogue->Items.size() ? &_catalogue->Items[_index] : nullptr;
}

void Shop::Next() {
    if (!Shown()) return;
    _index = (_index + 1) % _catalogue->Items.size();
    ShowItem();
}

void Shop::Previous() {
    if (!Shown()) return;
    // The index is unsigned, so the size is added before 1 is taken off: with 5 items, index 0
    // gives (0 + 5 - 1) % 5 = 4.
    _index = (_index + _catalogue->Items.size() - 1) % _catalogue->Items.size();
    ShowItem();
}

void Shop::BuyShown() {
    if (auto item = Shown(); item && ShopStore::Buy(*item)) Dressed();
}

void Shop::EquipShown() {
    if (auto item = Shown(); item && ShopStore::Equip(*item)) Dressed();
}

// Redraws even when no Looks is set, since ownership, coins or the worn look may have changed.
void Shop::Dressed() {
    if (_looks) _looks->Refresh();
    ShowItem();
}

void Shop::ShowItem() {
    const ShopItem* item = Shown();
    if (!item) return;
    SetText(_nameText, item->Name);
    SetText(_slotText, std::string(SlotCaption(item->Slot)));
    SetText(_pageText, fmt::format("{} / {}", _index + 1, _catalogue->Items.size()));
    if (_colorSwatch) _colorSwatch->SetColor(item->Visible ? item->Color : _emptySwatchColor);
    if (_accentSwatch) _accentSwatch->SetColor(item->Visible ? item->Accent : _emptySwatchColor);

    bool owned = ShopStore::IsOwned(*item);
    // Compares addresses, not contents, so it relies on Equipped returning a reference into the
    // same Items that Shown points to; a copy would never count as worn.
    bool worn = &ShopStore::Equipped(*_catalogue, item->Slot) == item;
    // At a price of 50, 30 coins leave 20 missing, while 50 or more give 0 or less and enable the
    // buy button.
    int missing = item->Price - CacheManager::GetCoins();
    SetShown(_buyButton, !owned);
    SetShown(_equipButton, owned);
    if (_buyButton) _buyButton->SetInteractable(missing <= 0);
    SetText(_buyText, fmt::format("BUY {}", item->Price));
    SetText(_equipText, worn ? "WORN" : "EQUIP");
    if (_equipButton) _equipButton->SetInteractable(!worn);
    // Ownership is tested first, so an owned look never shows a price or a shortage, however few
    // coins are left.
    SetText(_stateText, owned         ? (worn ? "EQUIPPED" : "OWNED")
                        : missing > 0 ? fmt::format("{} MORE COINS NEEDED", missing)
                                      : fmt::format("PRICE {} COINS", item->Price));
}
