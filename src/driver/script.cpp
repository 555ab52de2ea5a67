/*
 * Turns the text of a script into a list of checked commands. Each line loses its comment and is
 * split at white space; the first word picks a branch, which checks the word count and the ranges
 * before it fills the command. The first bad line sets `error` and gives an empty list, as an
 * empty script also does, so a caller has to look at `error` and pass it in unset. Object names
 * are kept as text here and not looked up.
 */
#include "driver/script.h"

#include <charconv>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace mg {

// `out` means something only when this returns true: for "1x" the 1 may already have been stored.
bool parseFinite(const std::string& s, double& out) {
    const char* b = s.data();
    const char* e = s.data() + s.size();
#ifdef __EMSCRIPTEN__
    // The web's C++ library has no from_chars for doubles; strtod, held to the same forms.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0])) || s[0] == '+' ||
        s.find_first_of("xX") != std::string::npos)
        return false;
    // strtod would skip leading space and take a plus sign or hex, which is why those are turned
    // away above. Empty text is too: nothing read would leave `end` equal to `e` and pass as 0.
    char* end = nullptr;
    out = std::strtod(b, &end);
    return end == e && std::isfinite(out);
#else
    // "inf" and "nan" are valid to from_chars, so isfinite has to reject them.
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
#endif
}

namespace {

// Judges the value and not its spelling, so "3.0" and "1e3" count as whole. Callers test with it
// before casting, which keeps the casts to integers in range.
bool wholeIn(double v, double lo, double hi) { return v >= lo && v <= hi && v == std::floor(v); }

} // namespace

std::vector<ScriptCommand> parseScript(const std::string& text, double fps, std::optional<ScriptError>& error) {
    using K = ScriptCommand::Kind;
    const std::string frameLimit = std::to_string(kMaxRunFrames);
    // At 60 frames a second this is 10,000,000 / 60, about 166,667 seconds. `fps` must be above
    // zero.
    const double maxSeconds = static_cast<double>(kMaxRunFrames) / fps;
    const std::string fingerLimit = std::to_string(kMaxFinger);
    const std::string coordinate = " (each within " + std::to_string(static_cast<long long>(kMaxCoordinate)) + ")";

    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // A `#` cuts the line wherever it stands, even inside a word, so no object or file name in
        // a script can contain one.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        // The carriage return of a CRLF line counts as white space and drops out here. Names with
        // spaces cannot be written, as there is no quoting.
        for (std::string t; words >> t;) w.push_back(t);
        // Blank and comment lines give no command but have been counted, so the numbers in
        // messages match the file.
        if (w.empty()) continue;
        // Returns a fresh empty list for the caller to return, which drops the commands already
        // read.
        auto fail = [&](const std::string& why) {
            error = ScriptError{lineNo, "script line " + std::to_string(lineNo) + ": " + why};
            return std::vector<ScriptCommand>{};
        };
        // A missing word counts as a bad number, so `i` may lie past the end.
        auto num = [&](size_t i, double& v) { return i < w.size() && parseFinite(w[i], v); };
        // The limit is tested on the doubles, before they narrow to float, and neither coordinate
        // is written unless both are good.
        auto point = [&](size_t i, float& x, float& y) {
            double a = 0, b = 0;
            if (!num(i, a) || !num(i + 1, b) || std::fabs(a) > kMaxCoordinate || std::fabs(b) > kMaxCoordinate)
                return false;
            x = static_cast<float>(a);
            y = static_cast<float>(b);
            return true;
        };
        auto finger = [&](size_t i, int& f) {
            double v = 0;
            if (!num(i, v) || !wholeIn(v, 0, kMaxFinger)) return false;
            f = static_cast<int>(v);
            return true;
        };
        const std::string& c = w[0];
        // The kind is a placeholder that the branches below replace; the finger stays 0 unless the
        // line names one.
        ScriptCommand cmd{K::Frames};
        cmd.line = lineNo;
        double a = 0;
        if (c == "frames") {
            if (w.size() != 2 || !num(1, a) || !wholeIn(a, 0, static_cast<double>(kMaxRunFrames)))
                return fail("expected: frames N (a whole number from 0 to " + frameLimit + ")");
            cmd.kind = K::Frames;
            cmd.count = static_cast<long long>(a);
        } else if (c == "seconds") {
            if (w.size() != 2 || !num(1, a) || a < 0 || a > maxSeconds)
                return fail("expected: seconds S (from 0 to " + std::to_string(maxSeconds) + ", " + frameLimit +
                            " frames at this rate)");
            cmd.kind = K::Seconds;
            cmd.seconds = a;
        } else if (c == "down" || c == "move") {
            // The finger is read only when there is a fourth word; a line of three words is
            // complete without it.
            if (w.size() < 3 || w.size() > 4 || !point(1, cmd.x, cmd.y) || (w.size() == 4 && !finger(3, cmd.finger)))
                return fail("expected: " + c + " X Y [FINGER]" + coordinate + ", FINGER from 0 to " + fingerLimit);
            cmd.kind = c == "down" ? K::Down : K::Move;
        } else if (c == "up") {
            if (w.size() > 2 || (w.size() == 2 && !finger(1, cmd.finger)))
                return fail("expected: up [FINGER] (FINGER from 0 to " + fingerLimit + ")");
            cmd.kind = K::Up;
        } else if (c == "back") {
            if (w.size() != 1) return fail("expected: back");
            cmd.kind = K::Back;
        } else if (c == "tap") {
            if (w.size() != 2) return fail("expected: tap NAME");
            cmd.kind = K::Tap;
            cmd.name = w[1];
        } else if (c == "drag") {
            // Steps used when the line gives none.
            double steps = 10;
            if (w.size() < 4 || w.size() > 5 || !point(2, cmd.x, cmd.y) ||
                (w.size() == 5 && (!num(4, steps) || !wholeIn(steps, 1, static_cast<double>(kMaxRunFrames)))))
                return fail("expected: drag NAME X Y [STEPS]" + coordinate + ", STEPS from 1 to " + frameLimit);
            cmd.kind = K::Drag;
            cmd.name = w[1];
            cmd.count = static_cast<long long>(steps);
        } else if (c == "dump") {
            if (w.size() != 2) return fail("expected: dump FILE");
            cmd.kind = K::Dump;
            cmd.name = w[1];
        } else if (c == "send") {
            if (w.size() < 3 || w.size() > 4) return fail("expected: send NAME MESSAGE [ARG]");
            cmd.kind = K::Send;
            cmd.name = w[1];
            cmd.message = w[2];
            if (w.size() == 4) {
                const std::string& arg = w[3];
                long long whole = 0;
                auto r = std::from_chars(arg.data(), arg.data() + arg.size(), whole);
                // Digits that fill the whole word are settled here even when they overflow:
                // 3000000000 fits a long long but not an int, and a longer number fails in
                // from_chars; both are errors rather than rounded floats. "12.5" stops at the
                // point and goes on to the next test.
                if (r.ptr == arg.data() + arg.size() && r.ec != std::errc::invalid_argument) {
                    if (r.ec != std::errc() || whole < INT_MIN || whole > INT_MAX)
                        return fail("argument " + arg + " is out of the int range");
                    cmd.arg = ScriptCommand::Arg::Int;
                    cmd.argInt = static_cast<int>(whole);
                } else if (num(3, a)) {
                    // Just under the largest float, so the cast below stays finite.
                    if (std::fabs(a) > 3.4e38) return fail("argument " + arg + " is out of the float range");
                    cmd.arg = ScriptCommand::Arg::Float;
                    cmd.argFloat = static_cast<float>(a);
                } else {
                    // What reads as no number is taken for an object's name, so an object called
                    // "12" cannot be passed as an argument.
                    cmd.arg = ScriptCommand::Arg::Object;
                    cmd.argObject = arg;
                }
            }
        } else {
            return fail("unknown command \"" + c + "\"");
        }
        out.push_back(cmd);
    }
    return out;
}

} // namespace mg
