#pragma once
#include <optional>
#include <string>
#include <vector>

namespace mg {

struct ScriptCommand {
    enum class Kind { Frames, Seconds, Down, Move, Up, Tap, Drag, Back, Dump, Send } kind;
    int line = 0;
    std::string name;    // tap, drag, send: object; dump: file
    std::string message; // send
    std::string arg;     // send: optional argument as written
    float x = 0, y = 0;
    double amount = 0;   // frames, seconds, drag steps
};

struct ScriptError {
    int line;
    std::string message;
};

// Parses a whole script; the first bad line is reported, nothing is run.
std::vector<ScriptCommand> parseScript(const std::string& text, std::optional<ScriptError>& error);

} // namespace mg
