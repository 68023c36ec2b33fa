#pragma once

#include <memory>

#include "app/Application.h"

// Runs a started application to the end of its run with the same frame function everywhere: natively a
// loop of Application::Frame, in the browser the page's main-loop callback (one call per display
// refresh). Both stop when Application::Running says the run is over. In the page every finished match
// prints its result line as it ends, and the page shows the last one.
class FrameLoop {
public:
    // Natively: the exit code, after the last frame. In the browser: returns 0 at once and the page runs
    // the frames; the application lives until its run ends.
    static int Run(std::unique_ptr<Application> application);
    // A run that could not start, after the line that says why: its exit code (the page shows that line
    // and that the game stopped).
    static int Stop(int exitCode);
};
