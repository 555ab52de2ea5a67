#pragma once
#include "driver/bot_task.h"
#include "platform/headless/scripted_input.h"

namespace mg {

class Engine;
class ScriptedInput;
struct Bot;

struct AutoplayOptions {
    bool demo = false;  // the window's demo mode: lines start "demo:"
    int colour = 0;     // bike to choose, 1 to 4; 0 takes the first one in reach
    bool quiet = false; // print nothing (many play-throughs in one process)
};

// Plays the game from the running scene through pointer input only: it reads the
// scene to decide where to press, and never moves an object itself. From the home
// scene through every stage to the final showcase, Replay once and through again,
// then Home. Prints one line per stage reached. True when it ends on the home
// scene with a reset game state.
bool autoplay(Engine& engine, ScriptedInput& input, float dt, const AutoplayOptions& options);
// The same play, for a caller that runs it a frame at a time (see `Play`).
Task<bool> autoplayPlay(Bot& bot, AutoplayOptions options);
// On the home scene: opens the child's garage, rides the newest bike, closes it.
Task<bool> visitGarage(Bot& bot);
inline bool autoplay(Engine& engine, ScriptedInput& input, float dt, bool demo) {
    return autoplay(engine, input, dt, AutoplayOptions{.demo = demo});
}

// Plays the running scene as the bot would until another scene is loaded or
// `maxSeconds` of game time pass; true when the scene was left. The final
// showcase is left by Replay.
bool playScene(Engine& engine, ScriptedInput& input, float dt, int colour, double maxSeconds);

} // namespace mg
