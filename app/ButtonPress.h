#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

// "Press button NAME" the way a player does it: a tap at the centre of the screen button of that object
// name. The three match buttons have a stand-in for main scenes that have no such button yet: the game
// manager operation that the button is bound to.
class ButtonPress {
public:
    static constexpr std::string_view StartLevel = "StartButton";
    static constexpr std::string_view NextLevel = "NextLevelButton";
    static constexpr std::string_view RetryLevel = "RetryButton";

    // The centre of the active button of that object name while it takes input; empty when there is none.
    static std::optional<glm::vec2> ButtonPoint(std::string_view name);
    // Calls the game manager operation that the named match button is bound to; false for another name
    // or without a game manager.
    static bool CallBoundOperation(std::string_view name);
};
