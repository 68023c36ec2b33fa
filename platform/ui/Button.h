#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/data/Fields.h"

namespace Platform {

class Graphic;

// A pressable element. A press on it (on its graphics or its children's) makes it pressed; the release
// raises OnClick when the pointer is still inside its rectangle and it still takes input. While pressed its
// own graphic is tinted by pressedColor, while it takes no input by disabledColor. It never takes the pointer
// away from the game: a press that reaches a button still reaches everything else that reads the pointer.
// Fields: "onClick" (bindings to operations), "interactable", "pressedColor", "disabledColor".
class Button : public Component {
public:
    Event<> OnClick;
    // Raised by any button's click, just before its own OnClick: for what every press shares, such as its
    // click sound, which then comes before whatever the press does.
    static Event<>& OnAnyClick();

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable, active, and below no InputGroup that is switched off.
    bool TakesInput() const;
    bool IsPressed() const { return _pressed; }
    glm::vec4 PressedColor() const { return _pressedColor; }
    glm::vec4 DisabledColor() const { return _disabledColor; }

    // Driven by the UI system from the pointer.
    void Press();
    void Release(bool inside);
    // Clears the pressed state without a click (the button left the screen while held).
    void Cancel() { _pressed = false; }
    // Tints its object's graphic for the current state.
    void RefreshTint() const;

    void Reflect(Fields& fields) override;

private:
    // The graphic on its own object: the UI tints every button every step, and objects only ever gain
    // components, so it is looked for again only when the object's subtree has changed.
    Graphic* OwnGraphic() const;

    mutable struct {
        Ref<Graphic> graphic;
        std::uint32_t version = 0;
        bool found = false;
    } _ownGraphic;
    bool _interactable = true;
    bool _pressed = false;
    glm::vec4 _pressedColor{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace Platform
