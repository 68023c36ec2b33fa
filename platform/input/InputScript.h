#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputAction.h"

namespace Platform {

// Timed input read from a text file, one action a line:
//   frame 120 tap 270 480       a tap at a screen point (pixels from the bottom left)
//   frame 130 tap-gate 0        a tap at the centre of gate 0, in scene order
//   frame 140 press NAME        a tap on the UI button of that object name (the rest of the line)
// Blank lines and lines starting with '#' are skipped. Actions are kept in frame order.
class InputScript {
public:
    // The script in `text`; on a bad line, nothing and `error` set to "<source>:<line>: expected ...".
    static std::optional<InputScript> Parse(std::string_view text, const std::string& source,
                                            std::string& error);
    // Reads and parses a file; errors name the path as given.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    const std::string& Source() const { return _source; }
    const std::vector<InputAction>& Actions() const { return _actions; }

private:
    std::string _source;
    std::vector<InputAction> _actions;
};

}  // namespace Platform
