#include "game/presentation/VibrationToggle.h"

#include "game/presentation/HapticManager.h"
#include "platform/data/Fields.h"
#include "platform/ui/TextLabel.h"

void VibrationToggle::Reflect(Platform::Fields& fields) {
    fields.Add("_label", _label);
    fields.Operation("Toggle", [this] { Toggle(); });
}

void VibrationToggle::Toggle() {
    HapticManager::SetEnabled(!HapticManager::IsEnabled());
    ShowState();
}

void VibrationToggle::ShowState() const {
    if (_label) _label->SetText(HapticManager::IsEnabled() ? "VIBRATION ON" : "VIBRATION OFF");
}
