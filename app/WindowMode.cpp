#include "app/WindowMode.h"

#include <fstream>

#include "app/OutputDevices.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/social_sdk/SocialSdk.h"
#include "platform/window/AppLifecycle.h"
#include "platform/window/Window.h"

namespace {
// The open window, for the frame systems below (one window at a time).
WindowMode* current = nullptr;
}  // namespace

// First in the frame: what happened since the last one.
class WindowEvents : public Platform::FrameSystem {
public:
    explicit WindowEvents(Platform::World&) {}
    Platform::FramePhase Phase() const override { return Platform::FramePhase::Input; }
    void Step() override {
        if (current) current->PumpEvents();
    }
};

// After the renderer: the drawn frame goes to the screen.
class WindowPresenter : public Platform::FrameSystem {
public:
    explicit WindowPresenter(Platform::World&) {}
    Platform::FramePhase Phase() const override { return Platform::FramePhase::Draw; }
    void Step() override {
        if (current) current->Present();
    }
};

bool WindowMode::Open(const CommandLine& options, Platform::World& world, std::unique_ptr<WindowMode>& opened) {
    if (options.Headless) {
        if (options.Screenshot.empty()) return true;
        Platform::Log::Error("--screenshot needs frames to be drawn: run with --offscreen or in a window");
        return false;
    }
    // A screenshot that cannot be written is refused now, not after the whole run.
    if (!options.Screenshot.empty() && !std::ofstream(options.Screenshot, std::ios::app)) {
        Platform::Log::Error("--screenshot " + options.Screenshot + ": the file cannot be written");
        return false;
    }
    auto mode = options.Offscreen ? Platform::WindowMode::Offscreen : Platform::WindowMode::Window;
    auto window = Platform::Window::Open({mode});
    if (!window) return false;
    OutputDevices::Open(options);
    opened.reset(new WindowMode(std::move(window), options.Screenshot));
    // The renderer first, so that the presenter, made after it, shows what it drew.
    world.Service<Platform::Renderer>();
    world.Service<WindowPresenter>();
    world.Service<WindowEvents>();
    return true;
}

WindowMode::WindowMode(std::unique_ptr<Platform::Window> window, std::string screenshot)
    : _window(std::move(window)), _screenshotPath(std::move(screenshot)) {
    current = this;
    _lifecycleListener =
        Platform::AppLifecycle::AddListener([](bool inBackground) { Platform::SocialSdk::NotifyGameShown(!inBackground); });
}

WindowMode::~WindowMode() {
    current = nullptr;
    OutputDevices::Close();
    Platform::AppLifecycle::RemoveListener(_lifecycleListener);
    if (!_screenshotPath.empty()) _lastFrame.Save(_screenshotPath);
}

bool WindowMode::QuitRequested() const { return _window->QuitRequested(); }

void WindowMode::PumpEvents() { _window->PumpEvents(); }

void WindowMode::Present() {
    // Only the last frame is written, but which one is last is known only afterwards: keep each one.
    if (!_screenshotPath.empty()) _lastFrame = Platform::Screenshot::Capture();
    _window->Present();
}
