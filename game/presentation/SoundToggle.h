#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class TextLabel;
}

// The menu's sound switch: a press flips the stored choice that SoundManager honours (off silences at
// once), and the label says which way it stands.
class SoundToggle : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;
    void OnStart() override { ShowState(); }

    void Toggle();

private:
    void ShowState() const;

    Platform::Ref<Platform::TextLabel> _label;
};
