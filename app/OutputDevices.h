#pragma once

#include "app/CommandLine.h"

// The machine's sound and vibration, for the runs that show a window. In window mode the real devices
// (each falls back to its recording device where the machine has none); offscreen, real sound only when
// SDL_AUDIODRIVER picks a driver (a test's disk driver), otherwise the silent recording devices that
// headless runs keep. While the application is in the background, the sound is paused.
class OutputDevices {
public:
    OutputDevices() = delete;

    static void Open(const CommandLine& options);
    // Back to recording devices where Open installed real ones; closing the audio device finishes what
    // the disk driver writes.
    static void Close();
};
