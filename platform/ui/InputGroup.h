#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace Platform {

// Switches input on or off for every button and slider at or below its object. Field: "interactable".
class InputGroup : public Component {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    // False when an InputGroup on the component's object or an ancestor is switched off.
    static bool AllowsInput(const Component& component);

    void Reflect(Fields& fields) override { fields.Add("interactable", _interactable); }
    // Joins the UI system, which keeps the world's groups so that a question about input walks no objects.
    void OnCreate() override;

private:
    bool _interactable = true;
};

}  // namespace Platform
