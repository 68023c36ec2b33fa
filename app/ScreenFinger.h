#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

// The finger of the bot and of the headless runner on the screen, through the pointer a player's touch
// drives: a tap presses before one frame and lifts before the next, so the game sees the press and the UI
// the click. One finger taps at most every other frame.
class ScreenFinger {
public:
    // Lifts the finger after last frame's tap. Call once before the frame's taps.
    void BeginFrame();
    // Presses at a screen point; false while the finger is still busy with the previous tap.
    bool Tap(glm::vec2 point);
    // Taps the named button. A match button that the screens do not carry yet runs its bound operation
    // directly instead (ButtonPress). False when neither could be done this frame.
    bool PressButton(std::string_view name);

private:
    std::optional<glm::vec2> _down;
    bool _busy = false;
};
