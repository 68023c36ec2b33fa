/*
 * Replays a script's taps through Pointer. Step() first releases the tap left from the step
 * before, then moves a cursor over the frame-ordered actions that are due, pressing wherever
 * Resolve() finds a point. The cursor and the pending release together decide IsFinished().
 */
#include "platform/input/InputScriptPlayer.h"

#include <fmt/format.h>

#include "platform/core/Clock.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"

namespace Platform {

// A tap the earlier script left pressed stays pending, so the next Step() still releases it.
void InputScriptPlayer::Play(InputScript script) {
    _script = std::move(script);
    _next = 0;
}

bool InputScriptPlayer::IsFinished() const {
    return _next == _script.Actions().size() && !_pendingRelease;
}

// The previous frame's tap is released before this frame's press, so that taps on consecutive frames
// each show as a fresh press.
void InputScriptPlayer::Step() {
    if (_pendingRelease) {
        Pointer::Release(*_pendingRelease);
        _pendingRelease.reset();
    }
    auto& actions = _script.Actions();
    // With actions at frames 120 and 130 and the count at 125, the first runs now and the second
    // ends the loop; a skipped action still advances the cursor, so it is not retried.
    for (; _next < actions.size() && actions[_next].frame <= Clock::FrameCount(); ++_next) {
        const InputAction& action = actions[_next];
        auto point = Resolve(action);
        if (!point) continue;
        Pointer::Press(*point);
        _pendingRelease = point;
    }
}

std::optional<glm::vec2> InputScriptPlayer::Resolve(const InputAction& action) const {
    std::optional<glm::vec2> point;
    switch (action.kind) {
        case InputAction::Kind::Tap:
            return action.point;
        case InputAction::Kind::TapGate:
            // Calling an empty std::function throws, so an unset resolver falls through to the
            // same error as an unknown gate.
            if (_gateResolver) point = _gateResolver(action.gate);
            if (!point)
                Log::Error(fmt::format("{}:{}: there is no gate {} to tap", _script.Source(), action.line,
                                       action.gate));
            return point;
        case InputAction::Kind::Press:
            if (_buttonResolver) point = _buttonResolver(action.name);
            if (!point)
                Log::Error(fmt::format("{}:{}: there is no button '{}' to press", _script.Source(),
                                       action.line, action.name));
            return point;
    }
    return point;
}

}  // namespace Platform
