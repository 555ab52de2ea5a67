#pragma once
// The frame loop's clock, one for the window's loop and the page's: how much
// real time a frame took and the game step it makes. A person's play steps by
// real time, at most kLongestStep a frame (a stall, a debugger, a tab coming back
// must not throw the game forward); a recorded play steps by the fixed step it
// replays with.
#include <algorithm>

#include "platform/backend/window.h"
#include "platform/core/engine.h"

namespace mg {

class FrameClock {
public:
    static constexpr float kLongestStep = 0.1f;

    explicit FrameClock(const Window& window) : last_(window.seconds()) {}
    // Real seconds since the last call (or the clock's start).
    float elapsed(const Window& window) {
        double now = window.seconds();
        float real = static_cast<float>(now - last_);
        last_ = now;
        return real;
    }
    // Forgets the time spent away (in the background, where no frame runs).
    void restart(const Window& window) { last_ = window.seconds(); }
    // One frame of game time for `real` seconds: `fixedStep` when above 0.
    static void step(Engine& engine, float real, float fixedStep) {
        if (fixedStep > 0) engine.step(fixedStep, fixedStep);
        else engine.step(std::min(real, kLongestStep), real);
    }

private:
    double last_;
};

} // namespace mg
