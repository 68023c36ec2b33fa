/*
 * Press and Release keep the pressed state, and both end in RefreshTint, which colours the
 * button's own graphic from that state and TakesInput.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/InputGroup.h"

namespace Platform {

bool Button::TakesInput() const {
    return _interactable && Object().ActiveInHierarchy() && InputGroup::AllowsInput(*this);
}

void Button::Press() {
    _pressed = TakesInput();
    RefreshTint();
}

void Button::Release(bool inside) {
    // Input is asked about again because the button may have been switched off while held.
    bool click = _pressed && inside && TakesInput();
    _pressed = false;
    RefreshTint();
    // The state is already cleared here, so click handlers see a released button.
    if (!click) return;
    OnAnyClick().Invoke();
    OnClick.Invoke();
}

Event<>& Button::OnAnyClick() {
    static Event<> event;
    return event;
}

Graphic* Button::OwnGraphic() const {
    std::uint32_t version = Transform().SubtreeVersion();
    // `found` marks that a search was made, so a missing graphic is remembered too.
    if (!_ownGraphic.found || _ownGraphic.version != version) _ownGraphic = {Get<Graphic>(), version, true};
    return _ownGraphic.graphic.Get();
}

void Button::RefreshTint() const {
    Graphic* graphic = OwnGraphic();
    if (!graphic) return;
    // Disabled wins over pressed; white leaves the graphic's colour unchanged.
    graphic->SetTint(!TakesInput() ? _disabledColor : _pressed ? _pressedColor : glm::vec4(1));
}

void Button::Reflect(Fields& fields) {
    fields.Add("onClick", OnClick);
    fields.Add("interactable", _interactable);
    fields.Add("pressedColor", _pressedColor);
    fields.Add("disabledColor", _disabledColor);
}

}  // namespace Platform
