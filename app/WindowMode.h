#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/render/Screenshot.h"

namespace Platform {
class Window;
class World;
}  // namespace Platform

// The window of the window and offscreen modes. Opened before the first scene loads, it feeds the frame
// its events (pointer, screen size, background and back) at the start of every frame, shows every drawn
// frame, and when closed writes the --screenshot of the last one.
class WindowMode {
public:
    // Headless runs open nothing: true, and `opened` stays empty. False after one error line: no window, a
    // screenshot asked of a run that draws nothing, or a screenshot file that cannot be written.
    static bool Open(const CommandLine& options, Platform::World& world, std::unique_ptr<WindowMode>& opened);
    ~WindowMode();
    WindowMode(const WindowMode&) = delete;
    WindowMode& operator=(const WindowMode&) = delete;

    // The player closed the window.
    bool QuitRequested() const;

private:
    friend class WindowEvents;
    friend class WindowPresenter;
    WindowMode(std::unique_ptr<Platform::Window> window, std::string screenshot);
    void PumpEvents();
    void Present();

    std::unique_ptr<Platform::Window> _window;
    std::string _screenshotPath;
    int _lifecycleListener;
    Platform::Screenshot _lastFrame;
};
