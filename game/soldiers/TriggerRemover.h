#pragma once

#include <cstdint>

#include "platform/core/Component.h"

// Destroys every object of the chosen layers whose collider enters this trigger. Nobody is told.
class TriggerRemover : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;
    void OnTriggerContact(Platform::Collider& other) override;

private:
    std::uint32_t _toBeRemoved = 0;  // layer mask, one bit per layer
};
