#pragma once

namespace Platform {

// Cuts elapsed real time into fixed simulation steps, whatever the display's rate: a frame presented
// after 1/30 s runs two steps of 1/60 s, one after 1/144 s usually none. The time that is left over
// waits for the next frame, so that over any stretch the game time follows the real time within one
// step. After a stall (a load, a hidden tab, a debugger) at most `maxSteps` run and the rest of the
// backlog is dropped: the game slows down for that frame instead of racing to catch up.
class FramePacer {
public:
    FramePacer(double step, int maxSteps) : _step(step), _maxSteps(maxSteps) {}

    // The steps due at `now` (seconds on any steady clock). The first frame runs one step.
    int StepsDue(double now);
    // Seconds from `now` until the next step is due (0 when one already is).
    double UntilNextStep(double now) const;
    // Starts over at the next frame, with no backlog (back from the background).
    void Restart() { _started = false; }

private:
    double _step;
    int _maxSteps;
    bool _started = false;
    double _last = 0;
    double _backlog = 0;
};

}  // namespace Platform
