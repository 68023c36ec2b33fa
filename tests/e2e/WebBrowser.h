#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/WebProcess.h"

namespace Testing {

// Headless Chromium (Debian's chromium-headless-shell) with WebGL 2 on SwiftShader, driven through its
// DevTools protocol on a pipe: one page of `size` CSS pixels at one device pixel per CSS pixel, its
// console lines, script evaluation, screenshots, mouse presses and touches. Every call that fails adds a test
// failure and returns an empty value.
class WebBrowser {
public:
    // A new browser on the profile folder `profile` (a fresh folder is a first visit; the same folder
    // again is a returning player).
    static std::unique_ptr<WebBrowser> Launch(const std::filesystem::path& profile, glm::ivec2 size);

    // Emulates a screen whose safe area starts `pixels` CSS pixels below the top (a notch).
    void SetSafeAreaTop(int pixels);
    // Runs `source` in every page before the page's own scripts.
    void AddStartScript(const std::string& source);
    void Navigate(const std::string& url);
    void Reload();
    // The value of a script expression, promises awaited.
    nlohmann::json Evaluate(const std::string& expression);
    // Evaluates `expression` every tenth of a second until it is true; false when it is not within `seconds`.
    bool WaitFor(const std::string& expression, double seconds);
    // The page as PNG bytes.
    std::string Screenshot();
    // A mouse press and release at a point of the page, in CSS pixels from the top-left corner.
    void Click(glm::vec2 point);
    // A finger's touch and lift at a point of the page.
    void Touch(glm::vec2 point);
    // Gives the page the user's activation, as a first touch does, without a touch on anything.
    void Activate();
    // Every console line the page printed so far, in order.
    const std::vector<std::string>& ConsoleLines() const { return _console; }
    // The console's error lines and the page's uncaught exceptions.
    const std::vector<std::string>& ErrorLines() const { return _errors; }

private:
    explicit WebBrowser(std::unique_ptr<WebProcess> process) : _process(std::move(process)) {}
    bool Attach(glm::ivec2 size);
    // One protocol call on the page's session (or the browser's, for Target calls); its result.
    nlohmann::json Call(const std::string& method, nlohmann::json params = nlohmann::json::object());
    void Observe(const nlohmann::json& event);

    std::unique_ptr<WebProcess> _process;
    std::string _received;
    int _lastId = 0;
    std::string _session;
    std::vector<std::string> _console;
    std::vector<std::string> _errors;
};

// Standard base64 (the protocol's encoding of binary data) to bytes.
std::string DecodeBase64(const std::string& text);

}  // namespace Testing
