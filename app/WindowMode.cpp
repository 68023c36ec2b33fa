#include "app/WindowMode.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "app/OutputDevices.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/window/AppLifecycle.h"
#include "platform/window/Window.h"

#ifdef __EMSCRIPTEN__
#include "platform/haptics/BrowserHapticsDevice.h"
#include "platform/haptics/Haptics.h"
#endif

namespace {
// At most this many fixed steps per presented frame: a display down to 10 Hz still runs at real speed,
// and after a longer stall the game slows down for a frame rather than racing through the backlog.
constexpr int MaxStepsPerFrame = 6;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

bool WindowMode::Open(const CommandLine& options, std::unique_ptr<WindowMode>& opened) {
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
    auto window = Platform::Window::Open({mode, options.WindowSize.x, options.WindowSize.y});
    if (!window) return false;
    OutputDevices::Open(options);
    opened.reset(new WindowMode(std::move(window), options.Screenshot, options.FixedDt));
#ifdef __EMSCRIPTEN__
    // The page's vibration: the browser's own interface, or silence where it has none.
    Platform::Haptics::Install(std::make_shared<Platform::BrowserHapticsDevice>());
#endif
    return true;
}

WindowMode::WindowMode(std::unique_ptr<Platform::Window> window, std::string screenshot, double fixedStep)
    : _window(std::move(window)),
      _screenshotPath(std::move(screenshot)),
      _pacer(fixedStep, MaxStepsPerFrame) {
    // The social SDK's hide callback is for its own screens: a hidden window or page does not go through
    // it (the game stands still by itself while hidden, and the tutorial's pause outlasts it).
    _lifecycleListener = Platform::AppLifecycle::AddListener([this](bool inBackground) {
        // No frames ran while hidden (a hidden page gets no callbacks): that time is not owed to the game.
        if (!inBackground) _pacer.Restart();
    });
}

WindowMode::~WindowMode() {
    OutputDevices::Close();
    Platform::AppLifecycle::RemoveListener(_lifecycleListener);
    if (!_screenshotPath.empty()) _lastFrame.Save(_screenshotPath);
}

bool WindowMode::QuitRequested() const {
    return _window->QuitRequested();
}

bool WindowMode::Paced() const {
    return _window->Mode() == Platform::WindowMode::Window;
}

int WindowMode::StepsDue() {
    int steps = 1;
    if (Paced()) {
        steps = _pacer.StepsDue(Now());
#ifndef __EMSCRIPTEN__
        // The browser calls back at the display's rate and may get none; a native loop waits its turn instead
        // of spinning.
        while (steps == 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(_pacer.UntilNextStep(Now())));
            steps = _pacer.StepsDue(Now());
        }
#endif
    }
    return steps;
}

void WindowMode::PumpEvents() {
    _window->PumpEvents();
}

void WindowMode::Show(Platform::World& world) {
    world.Service<Platform::Renderer>().Draw();
    // Only the last frame is written, but which one is last is known only afterwards: keep each one.
    if (!_screenshotPath.empty()) _lastFrame = Platform::Screenshot::Capture();
    _window->Present();
}
