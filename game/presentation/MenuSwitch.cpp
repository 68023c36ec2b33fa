/*
 * Flips a stored choice and then rewrites the label by reading the choice back, so the label shows
 * what was actually stored.
 */
#include "game/presentation/MenuSwitch.h"

#include <string>

#include "platform/data/Fields.h"
#include "platform/ui/TextLabel.h"

void MenuSwitch::Reflect(Platform::Fields& fields) {
    fields.Add("_label", _label);
    fields.Operation("Toggle", [this] { Toggle(); });
}

void MenuSwitch::Toggle() {
    SetOn(!IsOn());
    ShowState();
}

void MenuSwitch::ShowState() const {
    if (_label) _label->SetText(std::string(Name()) + (IsOn() ? " ON" : " OFF"));
}
