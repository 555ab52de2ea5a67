#pragma once
#include <cstdint>
#include <string>

namespace mg {

// The driver's command line.
struct Options {
    bool headless = false;
    int scene = 0;
    double fps = 60;
    uint64_t seed = 1;
    bool seedGiven = false; // --seed was named: live play then keeps it too
    std::string settings;
    bool offline = false;
    std::string ads = "fill";
    std::string script;
    long long frames = 0;
    std::string log;
    std::string dump;
    bool autoplay = false;
    int colour = 0;       // --autoplay-colour: the bike the bot chooses, 1 to 4 (0: the first in reach)
    int speed = 1;        // --autoplay-speed: the bot's frames per shown frame in a window
    std::string record;   // --record: the play's input, written as a script
    std::string screenshot;
    int lang = -1;        // --lang: the language of the run (platform/i18n/language.h); -1: chosen as usual
};

// A message as it may be printed: what came from outside (a NUL byte, a control
// character) is escaped rather than cutting or garbling the line.
std::string printable(const std::string& text);

// Fills `opt` from the command line. Returns -1 to go on, or the exit code to
// leave with: 0 after --help, 2 for a bad option (the message is printed).
int parseOptions(int argc, char** argv, Options& opt);

} // namespace mg
