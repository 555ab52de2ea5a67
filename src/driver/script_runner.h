#pragma once
#include <string>

#include "driver/autoplay_bot.h"
#include "driver/script.h"

namespace mg {

// Runs script commands with the bot's hands, so that a script presses the way a
// finger (and the autoplay bot) does: inside the view only.
class ScriptRunner {
public:
    explicit ScriptRunner(Bot& bot) : bot_(bot) {}

    void frames(long long n);
    // Frames until `s` more seconds of game time have passed.
    void seconds(double s);
    // False with a message naming the line when the command cannot run.
    bool run(const ScriptCommand& c, std::string& error);

private:
    bool fail(const ScriptCommand& c, const std::string& why, std::string& error) const;
    bool outsideView(const ScriptCommand& c, const std::string& what, const Vec3& at, std::string& error) const;

    Bot& bot_;
};

} // namespace mg
