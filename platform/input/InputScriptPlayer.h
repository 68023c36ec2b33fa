#pragma once

#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "platform/core/FrameSystem.h"
#include "platform/input/InputScript.h"

namespace Platform {

class World;

// Plays an input script through Pointer (phase Input). An action of frame N runs on the frame whose
// Clock::FrameCount() is N (or on the first frame it plays, if N has passed): the pointer is pressed at
// the target on that frame and released there on the next. Gates and buttons are game matters, so the
// app supplies resolvers from a gate index or a button name to a screen point; a target that does not
// resolve is an error line naming the script line, and the action is skipped.
class InputScriptPlayer : public FrameSystem {
public:
    using GateResolver = std::function<std::optional<glm::vec2>(int gateIndex)>;
    using ButtonResolver = std::function<std::optional<glm::vec2>(const std::string& name)>;

    explicit InputScriptPlayer(World&) {}

    FramePhase Phase() const override { return FramePhase::Input; }
    void Step() override;

    // Replaces the script being played.
    void Play(InputScript script);
    void SetGateResolver(GateResolver resolver) { _gateResolver = std::move(resolver); }
    void SetButtonResolver(ButtonResolver resolver) { _buttonResolver = std::move(resolver); }
    // Every action has run (or been skipped) and the last tap is released.
    bool IsFinished() const;

private:
    std::optional<glm::vec2> Resolve(const InputAction& action) const;

    InputScript _script;
    std::size_t _next = 0;
    std::optional<glm::vec2> _pendingRelease;
    GateResolver _gateResolver;
    ButtonResolver _buttonResolver;
};

}  // namespace Platform
