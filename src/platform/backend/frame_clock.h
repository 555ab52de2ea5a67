#pragma once
// The frame loop's clock, one for the window's loop and the page's: how much
// real time a frame took and the game step it makes. A person's play steps by
// real time, at most kLongestStep a frame (a stall, a debugger, a tab coming back
// must not throw the game forward); a recorded play steps by the fixed step it
// replays with.
#include <algorithm>
#include <functional>
#include <utility>

#include "platform/backend/app_services.h"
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

// One frame of live play, the same for the window and the page: the window's
// loop runs it until play ends, the page runs it once per animation callback
// (a page may not block, so what to do while away is the caller's).
class LiveFrame {
public:
    enum class Outcome {
        Played, // a frame of the game (or of the demo) ran
        Away,   // the app is in the background: no frame, the time away is forgotten
        Ended,  // the window closed, or the game ended itself (the exit dialog's Yes)
    };
    // `fixedStep` above 0: every frame takes it, game and real time alike (a
    // recorded play replays at the step it was recorded with). `demo`, while set,
    // runs the bot's frames for one displayed frame instead; false once its play
    // has ended, and the game then runs on at real time.
    LiveFrame(Engine& engine, Window& window, float fixedStep, std::function<bool()> demo = {})
        : engine_(engine), window_(window), clock_(window), fixedStep_(fixedStep), demo_(std::move(demo)) {}

    Outcome step() {
        if (!window_.pumpEvents()) return Outcome::Ended;
        float real = clock_.elapsed(window_);
        if (window_.inBackground()) return Outcome::Away;
        if (demo_) {
            if (!demo_()) demo_ = nullptr;
        } else {
            FrameClock::step(engine_, real, fixedStep_);
        }
        return engine_.app().quitRequested ? Outcome::Ended : Outcome::Played;
    }
    // Back from the background after waiting there: the wait is no frame's time.
    void resume() { clock_.restart(window_); }
    bool demoPlaying() const { return static_cast<bool>(demo_); }

private:
    Engine& engine_;
    Window& window_;
    FrameClock clock_;
    float fixedStep_;
    std::function<bool()> demo_;
};

} // namespace mg
