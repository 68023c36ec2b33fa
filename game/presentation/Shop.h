#pragma once

#include <cstddef>
#include <glm/vec4.hpp>
#include <memory>

#include "game/presentation/ShopCatalogue.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Button;
class Image;
class SceneObject;
class TextLabel;
}  // namespace Platform
class Looks;

// The shop of looks, opened from the menu: one look at a time, browsed with the previous and next
// buttons, with its slot, its colours and either its price (and a buy button that takes coins only
// when they cover it) or an equip button once owned. What is bought and worn is kept by ShopStore;
// the allies on the field and the castle's flag change at once.
// Fields: "_catalogue", "_looks", "_content", the buttons "_openButton", "_closeButton",
// "_previousButton", "_nextButton", "_buyButton", "_equipButton", the labels "_nameText", "_slotText",
// "_pageText", "_stateText", "_buyText", "_equipText", the swatches "_colorSwatch", "_accentSwatch", and
// "_emptySwatchColor".
class Shop : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;

    void Open();
    void Close();
    // Browse the list, wrapping around at its ends.
    void Next();
    void Previous();
    // Buys the look shown, when it can; equips it once owned.
    void BuyShown();
    void EquipShown();

    bool IsOpen() const;
    const ShopItem* Shown() const;

private:
    void BindButtons();
    void ShowItem();
    void Dressed();

    std::shared_ptr<ShopCatalogue> _catalogue;
    Platform::Ref<Looks> _looks;
    Platform::Ref<Platform::SceneObject> _content;
    Platform::Ref<Platform::Button> _openButton;
    Platform::Ref<Platform::Button> _closeButton;
    Platform::Ref<Platform::Button> _previousButton;
    Platform::Ref<Platform::Button> _nextButton;
    Platform::Ref<Platform::Button> _buyButton;
    Platform::Ref<Platform::Button> _equipButton;
    Platform::Ref<Platform::TextLabel> _nameText;
    Platform::Ref<Platform::TextLabel> _slotText;
    Platform::Ref<Platform::TextLabel> _pageText;
    Platform::Ref<Platform::TextLabel> _stateText;
    Platform::Ref<Platform::TextLabel> _buyText;
    Platform::Ref<Platform::TextLabel> _equipText;
    Platform::Ref<Platform::Image> _colorSwatch;
    Platform::Ref<Platform::Image> _accentSwatch;
    // What a swatch shows for a look without that colour (no banner, say): a faint shadow.
    glm::vec4 _emptySwatchColor{0, 0, 0, 0.25f};
    std::size_t _index = 0;
};
