#include "app/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <utility>

#include "app/MatchReport.h"
#include "platform/core/Clock.h"
#include "platform/log/Log.h"
#include "platform/window/AppLifecycle.h"

namespace {

// The formatter would break the JavaScript bodies.
// clang-format off
EM_JS(void, ShowResult, (const char* line), {
    if (Module.gateholdShowResult) Module.gateholdShowResult(UTF8ToString(line));
});
EM_JS(void, ShowFirstFrame, (), {
    if (Module.gateholdFirstFrame) Module.gateholdFirstFrame();
});
// Whether a hint holds the game (time scale 0), for the page's tests: the page shows no other sign of it.
EM_JS(void, ShowTimeScale, (float scale), {
    document.body.dataset.timeScale = String(scale);
});
EM_JS(void, ShowFinished, (), {
    if (Module.gateholdShowFinished) Module.gateholdShowFinished();
});
EM_JS(void, ShowStopped, (), {
    if (Module.gateholdStopped) Module.gateholdStopped();
});
// The page shows its sign to turn the phone upright.
EM_JS(int, PageSideways, (), {
    return "sideways" in document.body.dataset ? 1 : 0;
});
// clang-format on

// The page's run: the application and how many of its matches have shown their line.
struct PageRun {
    std::unique_ptr<Application> application;
    std::size_t shown = 0;
    bool drawn = false;
    float timeScale = -1;
    bool sideways = false;

    // The lines of the matches that got their result since the last frame, on the console and the page.
    void ShowResults() {
        auto& matches = application->Matches();
        while (shown < matches.size() && matches[shown].HasResult()) {
            auto line = MatchReport::Line(matches[shown++]);
            Platform::Log::Info(line);
            ShowResult(line.c_str());
        }
    }
};

std::unique_ptr<PageRun> page;

// While the page asks to turn the phone upright, the game is covered: it waits as in the background (its
// sound held, no time owed to it once it is back).
bool HeldSideways() {
    bool sideways = PageSideways() != 0;
    bool wasSideways = std::exchange(page->sideways, sideways);
    // Also when the page was hidden and shown again meanwhile: the sign still covers the game.
    if (sideways && !Platform::AppLifecycle::IsInBackground()) Platform::AppLifecycle::Notify(true);
    if (!sideways && wasSideways) Platform::AppLifecycle::Notify(false);
    return sideways;
}

void PageFrame() {
    if (HeldSideways()) return;
    page->application->Frame();
    // The first frame always runs a step, and so is drawn: the page may stop showing that it is loading.
    if (!std::exchange(page->drawn, true)) ShowFirstFrame();
    page->ShowResults();
    if (float scale = Platform::Clock::TimeScale(); scale != std::exchange(page->timeScale, scale))
        ShowTimeScale(scale);
    if (page->application->Running()) return;
    emscripten_cancel_main_loop();
    // Every line is out already: the store is made durable and the world closes.
    page->application->Shutdown();
    page.reset();
    ShowFinished();
}

}  // namespace

int FrameLoop::Stop(int exitCode) {
    ShowStopped();
    return exitCode;
}

int FrameLoop::Run(std::unique_ptr<Application> application) {
    page = std::make_unique<PageRun>(PageRun{std::move(application)});
    // 0: at the display's rate (requestAnimationFrame); false: main() returns and the page keeps running.
    emscripten_set_main_loop(PageFrame, 0, false);
    return 0;
}

#else

int FrameLoop::Stop(int exitCode) {
    return exitCode;
}

int FrameLoop::Run(std::unique_ptr<Application> application) {
    while (application->Running()) application->Frame();
    bool reported = application->Report();
    bool finished = application->Finished();
    bool clean = application->Shutdown();
    if (!reported || !clean) return CommandLine::BadInputExitCode;
    return finished ? 0 : CommandLine::NoResultExitCode;
}

#endif
