#include "platform/window/Window.h"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <dlfcn.h>
#include <link.h>
#endif

#include <set>
#include <string>

#include "platform/input/Pointer.h"
#include "platform/input/ScreenInfo.h"
#include "platform/log/Log.h"
#include "platform/window/AppLifecycle.h"
#include "platform/window/GraphicsContext.h"

namespace Platform {

namespace {

#ifndef __EMSCRIPTEN__
// The shared libraries loaded in the process.
std::set<std::string> LoadedLibraries() {
    std::set<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::set<std::string>*>(found)->insert(info->dlpi_name);
            return 0;
        },
        &paths);
    return paths;
}

// Keeps the graphics driver that the first context loaded for the rest of the process: unloading it when
// the video system stops would leave its allocations behind, and the next window would load it again.
void KeepLoaded(const std::set<std::string>& before) {
    for (auto& path : LoadedLibraries()) {
        if (!before.contains(path)) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}
// A window has no notches: the whole drawable is safe.
glm::vec4 SafeInsets() {
    return {};
}
#else
// A page loads no shared libraries: the browser is the driver.
std::set<std::string> LoadedLibraries() {
    return {};
}
void KeepLoaded(const std::set<std::string>&) {}

// The screen's safe area (notch, rounded corners) as the page measures it, in CSS pixels: top, right,
// bottom, left.
// The formatter would break the JavaScript bodies.
// clang-format off
EM_JS(void, ReadSafeInsets, (double* insets), {
    const probe = document.getElementById("safe-area");
    const style = probe ? getComputedStyle(probe) : null;
    ["Top", "Right", "Bottom", "Left"].forEach((side, i) => {
        HEAPF64[(insets >> 3) + i] = style ? parseFloat(style["padding" + side]) || 0 : 0;
    });
});
// clang-format on
glm::vec4 SafeInsets() {
    double insets[4];
    ReadSafeInsets(insets);
    return {insets[0], insets[1], insets[2], insets[3]};
}

// A hidden page gets no more frames, and a phone may close it without another: the game hears of it from
// the browser's own callback, at once, on the path of a minimised window.
int NotifyVisibility(void*, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 0;
    if (event->window.event == SDL_WINDOWEVENT_HIDDEN) AppLifecycle::Notify(true);
    if (event->window.event == SDL_WINDOWEVENT_SHOWN) AppLifecycle::Notify(false);
    return 0;
}
#endif

bool Fail(const std::string& what) {
    Log::Error(what + ": " + SDL_GetError());
    return false;
}

}  // namespace

struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    ~Handles() {
#ifdef __EMSCRIPTEN__
        SDL_DelEventWatch(NotifyVisibility, nullptr);
#endif
        if (context) {
            GraphicsContext::Ended();
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    // Touches are read as fingers; the mouse events SDL would make of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (options.mode == WindowMode::Offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    auto librariesBefore = LoadedLibraries();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("Cannot start the video system"), nullptr;
    auto handles = std::make_unique<Handles>();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    handles->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!handles->window) return Fail("Cannot open a window"), nullptr;
    handles->context = SDL_GL_CreateContext(handles->window);
    if (!handles->context) return Fail("Cannot make an OpenGL ES 3.0 context"), nullptr;
    KeepLoaded(librariesBefore);
    GraphicsContext::Began();
#ifdef __EMSCRIPTEN__
    SDL_AddEventWatch(NotifyVisibility, nullptr);
#endif
    // Presenting waits for the display in a window; offscreen frames run as fast as they are drawn.
    SDL_GL_SetSwapInterval(options.mode == WindowMode::Window ? 1 : 0);
    std::unique_ptr<Window> window(new Window(options.mode, std::move(handles)));
    window->UpdateScreenInfo();
    return window;
}

Window::Window(WindowMode mode, std::unique_ptr<Handles> handles)
    : _mode(mode), _handles(std::move(handles)) {}
Window::~Window() = default;

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(_handles->window, &size.x, &size.y);
    return size;
}

void Window::UpdateScreenInfo() {
    glm::vec2 size = DrawableSize();
    ScreenInfo::SetSize(size);
    glm::ivec2 windowSize;
    SDL_GetWindowSize(_handles->window, &windowSize.x, &windowSize.y);
    glm::vec2 scale = size / glm::max(glm::vec2(windowSize), glm::vec2(1));
    glm::vec4 insets = SafeInsets();  // top, right, bottom, left
    glm::vec2 min(insets.w * scale.x, insets.z * scale.y);
    glm::vec2 max = glm::max(min, size - glm::vec2(insets.y * scale.x, insets.x * scale.y));
    ScreenInfo::SetSafeArea(ScreenRect::FromMinMax(min, max));
}

glm::vec2 Window::ToScreenPixels(glm::vec2 windowPoint) const {
    glm::ivec2 windowSize;
    SDL_GetWindowSize(_handles->window, &windowSize.x, &windowSize.y);
    glm::vec2 drawable = DrawableSize();
    glm::vec2 scale = drawable / glm::max(glm::vec2(windowSize), glm::vec2(1));
    // SDL counts from the top; the pointer counts from the bottom.
    return {windowPoint.x * scale.x, drawable.y - windowPoint.y * scale.y};
}

void Window::PumpEvents() {
    glm::vec2 drawable = DrawableSize();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                _quitRequested = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
                if (event.type == SDL_MOUSEBUTTONDOWN)
                    Pointer::Press(ToScreenPixels({event.button.x, event.button.y}));
                else
                    Pointer::Release(ToScreenPixels({event.button.x, event.button.y}));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID)
                    Pointer::MoveTo(ToScreenPixels({event.motion.x, event.motion.y}));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Only the first finger down is the pointer, until it lifts.
                glm::vec2 point(event.tfinger.x * drawable.x, (1 - event.tfinger.y) * drawable.y);
                if (event.type == SDL_FINGERDOWN && _fingerId < 0) {
                    _fingerId = event.tfinger.fingerId;
                    Pointer::Press(point);
                } else if (event.tfinger.fingerId == _fingerId) {
                    if (event.type == SDL_FINGERUP) {
                        _fingerId = -1;
                        Pointer::Release(point);
                    } else {
                        Pointer::MoveTo(point);
                    }
                }
                break;
            }
            case SDL_APP_WILLENTERBACKGROUND:
                AppLifecycle::Notify(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                AppLifecycle::Notify(false);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateScreenInfo();
                        drawable = DrawableSize();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        AppLifecycle::Notify(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        AppLifecycle::Notify(false);
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

void Window::Present() {
    SDL_GL_SwapWindow(_handles->window);
}

}  // namespace Platform
