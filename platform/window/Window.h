#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace Platform {

// A visible window, or the same drawing without a display (SDL's offscreen driver on EGL).
enum class WindowMode { Window, Offscreen };

struct WindowOptions {
    WindowMode mode = WindowMode::Window;
    // Window size in screen coordinates; portrait by default.
    int width = 540;
    int height = 960;
    std::string title = "Gatehold";
};

// The SDL window with its OpenGL ES 3.0 context (functions through libepoxy). While it is open its context is
// current, ScreenInfo holds its drawable size in pixels (high-DPI aware) and the pointer follows the mouse
// (left button) and the first finger. One window at a time.
class Window {
public:
    // Opens the window and makes its context current; nullptr after one error line saying why.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event: pointer, resize, going to the background and back (AppLifecycle), quit.
    // Call once before each frame, with the world current (the pointer is the world's).
    void PumpEvents();
    // The user closed the window, or RequestQuit was called.
    bool QuitRequested() const { return _quitRequested; }
    void RequestQuit() { _quitRequested = true; }
    // Shows the drawn frame.
    void Present();
    WindowMode Mode() const { return _mode; }
    // The drawing surface in pixels.
    glm::ivec2 DrawableSize() const;

private:
    struct Handles;
    Window(WindowMode mode, std::unique_ptr<Handles> handles);
    void UpdateScreenInfo();
    glm::vec2 ToScreenPixels(glm::vec2 windowPoint) const;

    WindowMode _mode;
    std::unique_ptr<Handles> _handles;
    bool _quitRequested = false;
    long long _fingerId = -1;
};

}  // namespace Platform
