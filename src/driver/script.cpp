#include "driver/script.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace mg {
namespace {
bool toNumber(const std::string& s, double& out) {
    const char* b = s.data();
    const char* e = s.data() + s.size();
#ifdef __EMSCRIPTEN__
    // The web's C++ library has no from_chars for doubles; strtod, held to the same forms.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0])) || s[0] == '+' ||
        s.find_first_of("xX") != std::string::npos)
        return false;
    char* end = nullptr;
    out = std::strtod(b, &end);
    return end == e && std::isfinite(out);
#else
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
#endif
}
} // namespace

std::vector<ScriptCommand> parseScript(const std::string& text, std::optional<ScriptError>& error) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = ScriptError{lineNo, "script line " + std::to_string(lineNo) + ": " + why};
            return std::vector<ScriptCommand>{};
        };
        auto num = [&](size_t i, double& v) { return i < w.size() && toNumber(w[i], v); };
        const std::string& c = w[0];
        ScriptCommand cmd{ScriptCommand::Kind::Frames};
        cmd.line = lineNo;
        double a = 0, b = 0;
        if (c == "frames") {
            if (w.size() != 2 || !num(1, a) || a < 0 || a != std::floor(a)) return fail("expected: frames N (a whole number)");
            cmd.kind = ScriptCommand::Kind::Frames;
            cmd.amount = a;
        } else if (c == "seconds") {
            if (w.size() != 2 || !num(1, a) || a < 0) return fail("expected: seconds S");
            cmd.kind = ScriptCommand::Kind::Seconds;
            cmd.amount = a;
        } else if (c == "down" || c == "move") {
            if (w.size() != 3 || !num(1, a) || !num(2, b)) return fail("expected: " + c + " X Y");
            cmd.kind = c == "down" ? ScriptCommand::Kind::Down : ScriptCommand::Kind::Move;
            cmd.x = static_cast<float>(a);
            cmd.y = static_cast<float>(b);
        } else if (c == "up" || c == "back") {
            if (w.size() != 1) return fail("expected: " + c);
            cmd.kind = c == "up" ? ScriptCommand::Kind::Up : ScriptCommand::Kind::Back;
        } else if (c == "tap") {
            if (w.size() != 2) return fail("expected: tap NAME");
            cmd.kind = ScriptCommand::Kind::Tap;
            cmd.name = w[1];
        } else if (c == "drag") {
            double steps = 10;
            if (w.size() < 4 || w.size() > 5 || !num(2, a) || !num(3, b) ||
                (w.size() == 5 && (!num(4, steps) || steps < 1 || steps != std::floor(steps))))
                return fail("expected: drag NAME X Y [STEPS]");
            cmd.kind = ScriptCommand::Kind::Drag;
            cmd.name = w[1];
            cmd.x = static_cast<float>(a);
            cmd.y = static_cast<float>(b);
            cmd.amount = steps;
        } else if (c == "dump") {
            if (w.size() != 2) return fail("expected: dump FILE");
            cmd.kind = ScriptCommand::Kind::Dump;
            cmd.name = w[1];
        } else if (c == "send") {
            if (w.size() < 3 || w.size() > 4) return fail("expected: send NAME MESSAGE [ARG]");
            cmd.kind = ScriptCommand::Kind::Send;
            cmd.name = w[1];
            cmd.message = w[2];
            if (w.size() == 4) cmd.arg = w[3];
        } else {
            return fail("unknown command \"" + c + "\"");
        }
        out.push_back(cmd);
    }
    return out;
}

} // namespace mg
