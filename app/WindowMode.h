#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/render/Screenshot.h"
#include "platform/window/FramePacer.h"

namespace Platform {
class Window;
class World;
}  // namespace Platform

// The window of the window and offscreen modes (and of the page, in the browser). Opened before the first
// scene loads, it feeds each frame its events (pointer, screen size, background and back) before the
// frame's steps, draws and presents the world once after them, and when closed writes the --screenshot
// of the last frame shown.
class WindowMode {
public:
    // Headless runs open nothing: true, and `opened` stays empty. False after one error line: no window, a
    // screenshot asked of a run that draws nothing, or a screenshot file that cannot be written.
    static bool Open(const CommandLine& options, std::unique_ptr<WindowMode>& opened);
    ~WindowMode();
    WindowMode(const WindowMode&) = delete;
    WindowMode& operator=(const WindowMode&) = delete;

    // The player closed the window.
    bool QuitRequested() const;
    // The fixed steps of the next presented frame. A window or a page runs the steps that the real time
    // since the last frame covers (a native window that is early waits for the next one to be due);
    // offscreen runs take one step per frame and stay reproducible.
    int StepsDue();
    // The frame's input: what happened since the last frame.
    void PumpEvents();
    // Draws the world as the frame's steps left it, and presents it.
    void Show(Platform::World& world);

private:
    WindowMode(std::unique_ptr<Platform::Window> window, std::string screenshot, double fixedStep);
    // Whether frames follow real time (a window or a page, not offscreen).
    bool Paced() const;

    std::unique_ptr<Platform::Window> _window;
    std::string _screenshotPath;
    int _lifecycleListener;
    Platform::Screenshot _lastFrame;
    Platform::FramePacer _pacer;
};
