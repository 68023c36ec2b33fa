#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class TextLabel;
}

// A menu switch for one stored choice: a press flips it, and the label says which way it stands
// ("NAME ON" or "NAME OFF"). Each switch names its choice and where it is kept.
class MenuSwitch : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;
    void OnStart() override { ShowState(); }

    void Toggle();

protected:
    virtual std::string_view Name() const = 0;
    virtual bool IsOn() const = 0;
    virtual void SetOn(bool on) = 0;

private:
    void ShowState() const;

    Platform::Ref<Platform::TextLabel> _label;
};
