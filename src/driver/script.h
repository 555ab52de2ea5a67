#pragma once
// The driver's script: one command a line, `#` starts a comment. Parsing checks
// every line before anything runs, so a bad line never leaves a half-played run.
#include <optional>
#include <string>
#include <vector>

namespace mg {

// The longest run one command may ask for, so that a slip of the keyboard cannot
// run for ever: `frames N`, `--frames N` and a drag's STEPS up to this many
// frames, `seconds S` up to as many seconds as this many frames take at the
// run's --fps (about 46 hours of game time at 60 frames a second).
inline constexpr long long kMaxRunFrames = 10'000'000;
// Script points in world units, at most this far from the origin: far beyond any
// view, and near enough that every screen point made from them is finite.
inline constexpr double kMaxCoordinate = 1'000'000;
// Fingers a script may name: 0 (the default) to this.
inline constexpr int kMaxFinger = 9;

// The whole text is a finite decimal number (the script's and the options' one
// reading of a number: no leading space or sign, nothing after it).
bool parseFinite(const std::string& text, double& out);

struct ScriptCommand {
    enum class Kind { Frames, Seconds, Down, Move, Up, Tap, Drag, Back, Dump, Send } kind;
    // How `send` passes its optional argument: a whole number in int range, any
    // other finite number, or the name of an object looked up when the line runs.
    enum class Arg { None, Int, Float, Object };

    int line = 0;
    std::string name;    // tap, drag, send: object; dump: file
    std::string message; // send
    Arg arg = Arg::None;
    int argInt = 0;
    float argFloat = 0;
    std::string argObject;
    float x = 0, y = 0;  // down, move, drag
    int finger = 0;      // down, move, up: which finger
    long long count = 0; // frames; drag steps
    double seconds = 0;
};

struct ScriptError {
    int line;
    std::string message; // "script line N: ..."
};

// Parses a whole script for a run at `fps` frames a second; the first bad line is
// reported and nothing is returned.
std::vector<ScriptCommand> parseScript(const std::string& text, double fps, std::optional<ScriptError>& error);

} // namespace mg
