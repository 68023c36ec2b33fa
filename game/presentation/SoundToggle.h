#pragma once

#include "game/presentation/MenuSwitch.h"

// The menu's sound switch: the stored choice that SoundManager honours (off silences at once).
class SoundToggle : public MenuSwitch {
protected:
    std::string_view Name() const override { return "SOUND"; }
    bool IsOn() const override;
    void SetOn(bool on) override;
};
