#include "game/presentation/SoundToggle.h"

#include "game/presentation/SoundManager.h"
#include "platform/data/Fields.h"
#include "platform/ui/TextLabel.h"

void SoundToggle::Reflect(Platform::Fields& fields) {
    fields.Add("_label", _label);
    fields.Operation("Toggle", [this] { Toggle(); });
}

void SoundToggle::Toggle() {
    SoundManager::SetEnabled(!SoundManager::IsEnabled());
    ShowState();
}

void SoundToggle::ShowState() const {
    if (_label) _label->SetText(SoundManager::IsEnabled() ? "SOUND ON" : "SOUND OFF");
}
