#pragma once
// The bot's hands and eyes: one finger on the screen, driven in world points.
// The autoplay bot, the scenes' own play strategies and the script runner all
// press through it, so a press lands only where a finger can: inside the view.
// A strategy may read the scene to decide where to press, never move an object.
//
// The bot's actions are plays (see bot_task.h): they wait for frames rather than
// run them, and a `Play` runs them a frame at a time.
#include <coroutine>

#include "driver/bot_task.h"
#include "platform/core/math.h"
#include "platform/headless/scripted_input.h"

namespace mg {

class Engine;
class SceneObject;
class ScriptedInput;

struct Bot {
    Engine& engine;
    ScriptedInput& input;
    float dt;
    int colour = 0; // the bike the selection should choose, 1 to 4; 0: the first in reach

    // The running play's place: where it waits, and for how many more frames.
    std::coroutine_handle<> waiting{};
    int owed = 0;

    struct FrameWait {
        Bot& bot;
        int n;
        bool await_ready() const noexcept { return n <= 0; }
        void await_suspend(std::coroutine_handle<> play) noexcept {
            bot.owed = n;
            bot.waiting = play;
        }
        void await_resume() const noexcept {}
    };
    // Inside a play: `co_await frames(n)` lets n frames run.
    FrameWait frames(int n) { return {*this, n}; }
    // The frames that make up `s` seconds of game time at the bot's rate, at least
    // one: the bot's pauses and gestures take the same time at any frame rate.
    int framesFor(double s) const;
    FrameWait seconds(double s) { return frames(framesFor(s)); }
    // Outside any play (a script's own frames): runs n frames now.
    void advance(long long n);
    // Runs a play to its end, frame after frame, and gives its result.
    bool finish(Task<bool> play);
    // The game has ended itself (the exit dialog's Yes): advance and finish run no
    // frame after the one that ended it.
    bool ended() const;
    // The point lies inside the view of the scene's main camera.
    bool onScreen(const Vec3& p) const;
    // What a finger at the object's place would touch first.
    bool reachable(const SceneObject& o) const;

    // Each press below returns false, and presses nothing, where the point it
    // starts from is outside the view. Pointer events take effect in the next frame.
    // Down, one frame, up, one frame.
    Task<bool> tap(const SceneObject& o);
    // Down at the object, `steps` frames of even moves to `to` (z 0), up, one frame.
    // The moves may leave the view, as a finger may slide off the glass.
    Task<bool> drag(const SceneObject& o, Vec3 to, int steps = 12);
    // Holds the finger on `o` until `done` says so (or `maxFrames` pass), then lifts it.
    template <class Done> Task<bool> hold(const SceneObject& o, Done done, int maxFrames);
    bool press(const SceneObject& o);
    // `finger`: which finger (0, the bot's own, unless a script names another).
    bool pressAt(const Vec3& world, int finger = 0);
    void moveTo(const Vec3& world, int finger = 0);
    void release(int finger = 0);
};

// Runs a play one frame at a time, for a caller that owns the frame loop (a browser's
// animation callback).
class Play {
public:
    Play(Bot& bot, Task<bool> play) : bot_(bot), play_(std::move(play)) {}
    // Runs the play on to the frame it waits for and runs that frame. False, with no
    // frame run, once the play has ended.
    bool frame();
    bool ended() const { return play_.done(); }
    bool result() { return play_.result(); }

private:
    Bot& bot_;
    Task<bool> play_;
    Resumer resumer_;
    bool started_ = false;
};

// A scene's own play step: does one thing a child would do next and gives
// true, or gives false at once to let the generic bot (drag a part, press a
// wanted button) act. Registered once per scene build index.
using StageStrategy = Task<bool> (*)(Bot& bot);
struct StageStrategyRegistration {
    StageStrategyRegistration(int sceneIndex, StageStrategy strategy);
};
StageStrategy stageStrategy(int sceneIndex);

template <class Done> Task<bool> Bot::hold(const SceneObject& o, Done done, int maxFrames) {
    if (!press(o)) co_return false;
    for (int i = 0; i < maxFrames && !done(); ++i) co_await frames(1);
    release();
    co_return true;
}

} // namespace mg
