/*
 * Drives the browser by writing numbered JSON commands to a pipe and reading answers until the one
 * with the same number arrives. Nearly every method is a thin wrapper over Call, which addresses
 * the session of the tab in use, so Attach has to have made a tab first. Events that arrive
 * between answers go to Observe, which gathers console and error lines. Nothing reads the pipe
 * between calls, so those lists are only as fresh as the last call.
 */
#include "tests/e2e/WebBrowser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace Testing {
namespace {

// The protocol pipe: the browser reads commands on its descriptor 3 and writes answers and events on 4,
// each message a JSON text ended by a zero byte.
constexpr int CommandFd = 3;
constexpr int AnswerFd = 4;
// A screenshot of a software-rendered page may take a while; nothing else should.
constexpr int AnswerTimeoutMs = 60000;

// Joins the arguments with spaces: the string "score", the number 3 and an object become "score 3
// Object". Strings are taken bare, since dump() would put quotes round them; objects arrive
// without a value and give their description.
std::string ConsoleText(const nlohmann::json& arguments) {
    std::string line;
    for (auto& argument : arguments) {
        if (!line.empty()) line += ' ';
        if (argument.contains("value"))
            line += argument["value"].is_string() ? argument["value"].get<std::string>()
                                                  : argument["value"].dump();
        else
            line += argument.value("description", "");
    }
    return line;
}

}  // namespace

std::unique_ptr<WebBrowser> WebBrowser::Launch(const std::filesystem::path& profile, glm::ivec2 size) {
    std::filesystem::create_directories(profile);
    auto process = std::make_unique<WebProcess>(
        std::vector<std::string>{"chromium-headless-shell", "--no-sandbox", "--use-angle=swiftshader",
                                 "--enable-unsafe-swiftshader", "--remote-debugging-pipe",
                                 "--user-data-dir=" + profile.string(), "--no-first-run",
                                 "--window-size=" + std::to_string(size.x) + "," + std::to_string(size.y),
                                 "about:blank"},
        std::vector<WebProcess::Pipe>{{CommandFd, true}, {AnswerFd, false}},
        (profile / "browser.log").string());
    if (!process->Running()) {
        ADD_FAILURE() << "chromium-headless-shell does not start (scripts/web installs it)";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<WebBrowser> browser(new WebBrowser(std::move(process), size));
    if (!browser->Attach()) return nullptr;
    return browser;
}

bool WebBrowser::Attach() {
    auto target = Call("Target.createTarget", {{"url", "about:blank"}});
    if (!target.contains("targetId")) return false;
    // With flatten, the tab's messages travel on this same pipe, marked with its session id,
    // instead of wrapped in Target messages.
    auto attached = Call("Target.attachToTarget", {{"targetId", target["targetId"]}, {"flatten", true}});
    if (!attached.contains("sessionId")) return false;
    _tabs.push_back({target["targetId"], attached["sessionId"]});
    // Set before the calls below, which must reach the new tab: without Runtime.enable it reports
    // no console lines or exceptions.
    _session = _tabs.back().session;
    Call("Runtime.enable");
    Call("Page.enable");
    Resize(_size);
    return true;
}

// Acts on the tab in use and leaves _size alone, so a tab opened later starts at the size given to
// Launch.
void WebBrowser::Resize(glm::ivec2 size) {
    Call("Emulation.setDeviceMetricsOverride",
         {{"width", size.x}, {"height", size.y}, {"deviceScaleFactor", 1}, {"mobile", false}});
}

void WebBrowser::ClearIndexedDb(const std::string& origin) {
    Call("Storage.clearDataForOrigin", {{"origin", origin}, {"storageTypes", "indexeddb"}});
}

int WebBrowser::OpenTab() {
    return Attach() ? static_cast<int>(_tabs.size()) - 1 : -1;
}

void WebBrowser::UseTab(int index) {
    _session = _tabs.at(static_cast<std::size_t>(index)).session;
}

// Tabs after the closed one move down an index: with 0 and 1 open, closing 0 makes the other one
// 0.
void WebBrowser::CloseTab(int index) {
    auto tab = _tabs.begin() + index;
    Call("Target.closeTarget", {{"targetId", tab->target}});
    _tabs.erase(tab);
    _session = _tabs.empty() ? std::string() : _tabs.front().session;
}

void WebBrowser::Kill() {
    _process->Kill();
}

nlohmann::json WebBrowser::Call(const std::string& method, nlohmann::json params) {
    nlohmann::json message = {{"id", ++_lastId}, {"method", method}, {"params", std::move(params)}};
    // Target methods belong to the browser as a whole and carry no session.
    if (!_session.empty() && !method.starts_with("Target.")) message["sessionId"] = _session;
    std::string text = message.dump();
    text.push_back('\0');
    if (write(_process->Fd(0), text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        ADD_FAILURE() << method << ": the browser is gone";
        return {};
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(AnswerTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        auto end = _received.find('\0');
        // No whole message yet: read more. Bytes past the first zero stay in _received for later
        // rounds and later calls.
        if (end == std::string::npos) {
            if (!_process->ReadSome(1, _received, AnswerTimeoutMs)) break;
            continue;
        }
        auto answer = nlohmann::json::parse(_received.substr(0, end), nullptr, false);
        _received.erase(0, end + 1);
        if (!answer.contains("id")) {
            Observe(answer);
            continue;
        }
        // An answer to an earlier call that gave up waiting is dropped here, not taken for this
        // one's.
        if (answer["id"] != _lastId) continue;
        if (answer.contains("error")) {
            ADD_FAILURE() << method << ": " << answer["error"].dump();
            // A null value: contains() is false on it, which is how callers notice the failure.
            return {};
        }
        return answer["result"];
    }
    ADD_FAILURE() << method << ": no answer from the browser";
    return {};
}

// Events of all attached tabs land in the same two lists. A console error is put in both, an
// uncaught exception only among the errors.
void WebBrowser::Observe(const nlohmann::json& event) {
    auto method = event.value("method", "");
    auto& params = event["params"];
    if (method == "Runtime.consoleAPICalled") {
        _console.push_back(ConsoleText(params["args"]));
        if (params.value("type", "") == "error" || params.value("type", "") == "assert")
            _errors.push_back(_console.back());
    }
    if (method == "Runtime.exceptionThrown") {
        auto& details = params["exceptionDetails"];
        _errors.push_back("Uncaught: " + details.value("text", "") + " " +
                          details.value("exception", nlohmann::json::object()).value("description", ""));
    }
}

void WebBrowser::SetSafeAreaTop(int pixels) {
    Call("Emulation.setSafeAreaInsetsOverride", {{"insets", {{"top", pixels}, {"topMax", pixels}}}});
}

// Holds for the tab in use and for pages loaded from now on, so it has to come before Navigate.
void WebBrowser::AddStartScript(const std::string& source) {
    Call("Page.addScriptToEvaluateOnNewDocument", {{"source", source}});
}

// Does not wait for the page to finish loading; WaitFor is for that.
void WebBrowser::Navigate(const std::string& url) {
    Call("Page.navigate", {{"url", url}});
}

void WebBrowser::Reload() {
    Call("Page.reload");
}

// Results come back as JSON copies. An undefined result has no value and gives null, as a failure
// does, but a thrown error or rejected promise also fails the test.
nlohmann::json WebBrowser::Evaluate(const std::string& expression) {
    auto result = Call("Runtime.evaluate",
                       {{"expression", expression}, {"awaitPromise", true}, {"returnByValue", true}});
    if (result.contains("exceptionDetails")) {
        ADD_FAILURE() << expression << ": " << result["exceptionDetails"].dump();
        return {};
    }
    return result.contains("result") ? result["result"].value("value", nlohmann::json()) : nlohmann::json();
}

// Tries at least once, even with zero seconds. Boolean() accepts any truthy result, such as a
// non-empty string. An expression that throws fails the test on each try, so it must guard against
// things not there yet.
bool WebBrowser::WaitFor(const std::string& expression, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        // Awaited: a condition that is a promise (the page's caches, its worker) holds once it resolves true.
        auto value = Evaluate("Promise.resolve(" + expression + ").then(Boolean)");
        if (value.is_boolean() && value.get<bool>()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

// The script does nothing; the userGesture flag is what counts as the player's activation.
void WebBrowser::Activate() {
    Call("Runtime.evaluate", {{"expression", "true"}, {"userGesture", true}});
}

std::string WebBrowser::Screenshot() {
    auto shot = Call("Page.captureScreenshot", {{"format", "png"}});
    return shot.contains("data") ? DecodeBase64(shot["data"]) : std::string();
}

void WebBrowser::Click(glm::vec2 point) {
    // The mouse comes over the canvas first, as a real one does (the page's window takes the mouse's focus).
    Call("Input.dispatchMouseEvent", {{"type", "mouseMoved"}, {"x", point.x}, {"y", point.y}});
    for (const char* type : {"mousePressed", "mouseReleased"}) {
        Call("Input.dispatchMouseEvent", {{"type", type},
                                          {"x", point.x},
                                          {"y", point.y},
                                          {"button", "left"},
                                          {"buttons", 1},
                                          {"clickCount", 1}});
    }
}

void WebBrowser::Touch(glm::vec2 point) {
    Call("Input.dispatchTouchEvent",
         {{"type", "touchStart"}, {"touchPoints", {{{"x", point.x}, {"y", point.y}}}}});
    // The list names the fingers still down, so lifting the only one sends it empty.
    Call("Input.dispatchTouchEvent", {{"type", "touchEnd"}, {"touchPoints", nlohmann::json::array()}});
}

// Collects six bits per character and emits a byte whenever eight are there. "TQ==" gives 19 and
// 16, so bits is 1232 with count 12; shifted right by 4 that is 77, "M". The four bits left over
// are dropped.
std::string DecodeBase64(const std::string& text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        auto value = alphabet.find(c);
        if (value == std::string::npos) continue;  // padding
        bits = (bits << 6) | static_cast<unsigned>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return bytes;
}

}  // namespace Testing
