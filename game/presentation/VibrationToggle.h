#pragma once

#include "game/presentation/MenuSwitch.h"

// The menu's vibration switch: the stored choice that HapticManager honours.
class VibrationToggle : public MenuSwitch {
protected:
    std::string_view Name() const override { return "VIBRATION"; }
    bool IsOn() const override;
    void SetOn(bool on) override;
};
