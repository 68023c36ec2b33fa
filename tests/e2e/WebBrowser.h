#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/WebProcess.h"

namespace Testing {

// Headless Chromium (Debian's chromium-headless-shell) with WebGL 2 on SwiftShader, driven through its
// DevTools protocol on a pipe: one page of `size` CSS pixels at one device pixel per CSS pixel, its
// console lines, script evaluation, screenshots, mouse presses and touches. Every call that fails adds a test
// failure and returns an empty value. Further tabs may be opened; calls go to the tab in use.
class WebBrowser {
public:
    // A new browser on the profile folder `profile` (a fresh folder is a first visit; the same folder
    // again is a returning player).
    static std::unique_ptr<WebBrowser> Launch(const std::filesystem::path& profile, glm::ivec2 size);

    // Emulates a screen whose safe area starts `pixels` CSS pixels below the top (a notch).
    void SetSafeAreaTop(int pixels);
    // Runs `source` in every page before the page's own scripts.
    void AddStartScript(const std::string& source);
    // Emulates a screen of `size` CSS pixels (turned sideways: width and height swapped).
    void Resize(glm::ivec2 size);
    // Clears what the page's origin stores in IndexedDB, as a player clearing the site's data does.
    void ClearIndexedDb(const std::string& origin);
    void Navigate(const std::string& url);
    void Reload();
    // The value of a script expression, promises awaited.
    nlohmann::json Evaluate(const std::string& expression);
    // Evaluates `expression` every tenth of a second until it is true (a promise: until it resolves true);
    // false when it is not within `seconds`.
    bool WaitFor(const std::string& expression, double seconds);
    // The page as PNG bytes.
    std::string Screenshot();
    // A mouse press and release at a point of the page, in CSS pixels from the top-left corner.
    void Click(glm::vec2 point);
    // A finger's touch and lift at a point of the page.
    void Touch(glm::vec2 point);
    // Gives the page the user's activation, as a first touch does, without a touch on anything.
    void Activate();
    // A new tab of `size` CSS pixels, which later calls use until UseTab; its index (the first tab is 0).
    int OpenTab();
    void UseTab(int index);
    // Closes a tab as its player does (the page hears pagehide); the tab in use becomes the first one left.
    void CloseTab(int index);
    // Ends the browser at once, as a phone's system ends it: nothing more runs in its pages.
    void Kill();
    // Every console line the pages printed so far, in order.
    const std::vector<std::string>& ConsoleLines() const { return _console; }
    // The console's error lines and the page's uncaught exceptions.
    const std::vector<std::string>& ErrorLines() const { return _errors; }
    // The error lines so far, which are then forgotten (a test that expects them takes them).
    std::vector<std::string> TakeErrorLines() { return std::exchange(_errors, {}); }

private:
    WebBrowser(std::unique_ptr<WebProcess> process, glm::ivec2 size)
        : _process(std::move(process)), _size(size) {}
    // A new page target with its session, made the one in use.
    bool Attach();
    // One protocol call on the page's session (or the browser's, for Target calls); its result.
    nlohmann::json Call(const std::string& method, nlohmann::json params = nlohmann::json::object());
    void Observe(const nlohmann::json& event);

    std::unique_ptr<WebProcess> _process;
    std::string _received;
    int _lastId = 0;
    glm::ivec2 _size;
    struct Tab {
        std::string target;
        std::string session;
    };
    std::vector<Tab> _tabs;
    std::string _session;  // of the tab in use
    std::vector<std::string> _console;
    std::vector<std::string> _errors;
};

// Standard base64 (the protocol's encoding of binary data) to bytes.
std::string DecodeBase64(const std::string& text);

}  // namespace Testing
