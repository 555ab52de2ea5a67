#pragma once

namespace mg {

class Engine;
class ScriptedInput;

// Plays the game from the running scene to the end and back home through pointer
// input only: it reads the scene to decide where to press, and never moves an
// object itself. Prints one line per stage reached. True when it ends on the home
// scene with a reset game state.
bool autoplay(Engine& engine, ScriptedInput& input, float dt, bool demo);

} // namespace mg
