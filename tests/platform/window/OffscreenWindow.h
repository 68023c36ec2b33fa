#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/window/Window.h"

namespace Testing {

// Whether any EGL display can be had here at all, found as SDL's offscreen driver finds one (a device
// display), or on the default platform. Without one, offscreen drawing is impossible and the tests that need
// it are skipped; with one, a window that will not open is a failure.
inline bool EglDisplayAvailable() {
    void* egl = SDL_LoadObject("libEGL.so.1");
    if (!egl) return false;
    using GetProcAddress = void* (*)(const char*);
    using GetDisplay = void* (*)(void*);
    using GetPlatformDisplay = void* (*)(unsigned, void*, const int*);
    using QueryDevices = unsigned (*)(int, void**, int*);
    using Initialize = unsigned (*)(void*, int*, int*);
    using Terminate = unsigned (*)(void*);
    auto getProcAddress = reinterpret_cast<GetProcAddress>(SDL_LoadFunction(egl, "eglGetProcAddress"));
    auto getDisplay = reinterpret_cast<GetDisplay>(SDL_LoadFunction(egl, "eglGetDisplay"));
    auto initialize = reinterpret_cast<Initialize>(SDL_LoadFunction(egl, "eglInitialize"));
    auto terminate = reinterpret_cast<Terminate>(SDL_LoadFunction(egl, "eglTerminate"));
    auto usable = [&](void* display) {
        int major = 0, minor = 0;
        if (!display || !initialize(display, &major, &minor)) return false;
        terminate(display);
        return true;
    };
    bool available = false;
    if (getProcAddress && getDisplay && initialize && terminate) {
        auto queryDevices = reinterpret_cast<QueryDevices>(getProcAddress("eglQueryDevicesEXT"));
        auto platformDisplay =
            reinterpret_cast<GetPlatformDisplay>(getProcAddress("eglGetPlatformDisplayEXT"));
        void* devices[8] = {};
        int count = 0;
        if (queryDevices && platformDisplay && queryDevices(8, devices, &count)) {
            constexpr unsigned PlatformDevice = 0x313F;
            for (int i = 0; i < count && !available; ++i)
                available = usable(platformDisplay(PlatformDevice, devices[i], nullptr));
        }
        available = available || usable(getDisplay(nullptr));
    }
    SDL_UnloadObject(egl);
    return available;
}

// An offscreen window for one test suite, shared by its tests. Use OFFSCREEN_WINDOW_OR_SKIP() first in
// each test.
class OffscreenWindow {
public:
    static void Open() {
        window = Platform::Window::Open({Platform::WindowMode::Offscreen});
        eglMissing = !window && !EglDisplayAvailable();
    }
    static void Close() { window.reset(); }

    static inline std::unique_ptr<Platform::Window> window;
    static inline bool eglMissing = false;
};

}  // namespace Testing

#define OFFSCREEN_WINDOW_OR_SKIP()                                                  \
    do {                                                                            \
        if (Testing::OffscreenWindow::eglMissing)                                   \
            GTEST_SKIP() << "no EGL display here: offscreen drawing is impossible"; \
        ASSERT_TRUE(Testing::OffscreenWindow::window)                               \
            << "an EGL display exists but the offscreen window did not open";       \
    } while (false)
