/*
 * Turns the command line into an Options value. Number options land in throwaway strings; the
 * validator hung on each one parses the text, holds it to its range and writes the number into
 * `opt`, so the parse and the storing happen in one step. The file, flag and ad options are bound
 * to their fields directly. An option that is not named leaves the default from the struct in
 * place.
 */
#include "driver/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>

#include "driver/script.h"
#include "platform/i18n/language.h"
#include "shell/scene_registry.h"

namespace mg {

// Works byte by byte, so bytes from 0x80 up, such as the parts of a UTF-8 letter, pass unchanged.
// A newline comes out as the four characters \x0a.
std::string printable(const std::string& text) {
    std::string out;
    // The loop variable has to be unsigned: as a signed char, a byte above 0x7f would be negative,
    // fail the test against 0x20 and be escaped.
    for (unsigned char c : text) {
        if (c >= 0x20 && c != 0x7f) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    return out;
}

namespace {

// A validator that stores the number it accepts: the whole text read by `read`
// (nothing that wraps or saturates), then held to `ok`.
template <class T, class Read, class Ok> CLI::Validator number(T& into, const std::string& what, Read read, Ok ok) {
    // `into` is held by reference and written during the parse, so it must outlive the CLI::App;
    // the rest is copied into the lambda.
    return CLI::Validator(
        [&into, what, read, ok](std::string& text) -> std::string {
            // Read into a local first, so that refused text leaves the target at its old value.
            // CLI11 takes an empty return as acceptance and other text as the error to print.
            T v{};
            if (!read(text, v) || !ok(v)) return "expected " + what + ", not \"" + printable(text) + "\"";
            into = v;
            return {};
        },
        what);
}

// Whole numbers: decimal digits, a minus sign only for a signed type; no base
// prefix, so "010" is ten and "08" eight.
template <class T> bool readWhole(const std::string& text, T& v) {
    // from_chars reports overflow instead of wrapping, and takes no minus for an unsigned type, so
    // "-1" is no seed. It stops quietly at the first foreign character, hence the test of the end:
    // "12x" reads 12 but is refused.
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Both ends are allowed.
template <class T> CLI::Validator wholeFrom(T& into, T lo, T hi) {
    return number(into, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi), readWhole<T>,
                  [lo, hi](T v) { return v >= lo && v <= hi; });
}

// A file option given an empty value would otherwise do nothing at all.
CLI::Validator aFile() {
    // Tests for emptiness alone: a path that does not exist passes here and has to be dealt with
    // where the file is opened.
    return CLI::Validator(
        [](std::string& text) { return text.empty() ? std::string("expected a file, not an empty value") : std::string(); },
        "FILE");
}

// Stores the index behind the code, not the text; without the option the target keeps its -1.
CLI::Validator languageCode(int& into) {
    return CLI::Validator(
        [&into](std::string& text) -> std::string {
            std::optional<int> l = languageOfCode(text);
            if (!l) return "expected one of " + supportedCodes() + ", not \"" + printable(text) + "\"";
            into = *l;
            return {};
        },
        "CODE");
}

} // namespace

int parseOptions(int argc, char** argv, Options& opt) {
    CLI::App cli{"Moto Garage: build a motorbike, one part at a time."};
    // Checked by the validators below, which store the numbers.
    std::string scene, fps, seed, frames, colour, speed;
    cli.add_flag("--headless", opt.headless, "run without a window");
    cli.add_option("--scene", scene, "start at build index N")->check(wholeFrom(opt.scene, 0, game::SceneRegistry::Count - 1));
    // The lower bound matters beyond this option: parseScript divides by its frame rate to get the
    // longest `seconds`, so zero must not get through.
    cli.add_option("--fps", fps, "frames per second of the fixed headless step (1 to 1000)")
        ->check(number(opt.fps, "a number from 1 to 1000", parseFinite, [](double v) { return v >= 1 && v <= 1000; }));
    cli.add_option("--seed", seed, "seed of the random generator (0 to 2^64 - 1)")
        ->check(number(opt.seed, "a whole number from 0 to 18446744073709551615", readWhole<uint64_t>,
                       [](uint64_t) { return true; }));
    cli.add_option("--settings", opt.settings, "settings file")->check(aFile());
    cli.add_flag("--offline", opt.offline, "the device has no internet connection: no advert loads");
    cli.add_option("--ads", opt.ads, "ad stand-in: fill, nofill or fail")->check(CLI::IsMember({"fill", "nofill", "fail"}));
    cli.add_option("--script", opt.script, "script of input and checks")->check(aFile());
    cli.add_option("--frames", frames, "frames to run after the script (0 to " + std::to_string(kMaxRunFrames) + ")")
        ->check(number(opt.frames, "a whole number from 0 to " + std::to_string(kMaxRunFrames), readWhole<long long>,
                       [](long long v) { return v >= 0 && v <= kMaxRunFrames; }));
    cli.add_option("--log", opt.log, "write every log line as '<frame> <text>'")->check(aFile());
    cli.add_option("--dump", opt.dump, "write the state at exit")->check(aFile());
    cli.add_flag("--autoplay", opt.autoplay, "play the whole game through pointer input");
    // 0 is refused when typed, which keeps it free as the default that means no colour was named.
    cli.add_option("--autoplay-colour", colour, "the bike colour the autoplay bot chooses: 1 blue, 2 green, 3 pink, 4 red")
        ->check(wholeFrom(opt.colour, 1, 4));
    cli.add_option("--autoplay-speed", speed,
                   "with a window, the bot's frames for each frame shown: 1 plays at normal speed (1 to 1000)")
        ->check(wholeFrom(opt.speed, 1, 1000));
    cli.add_option("--record", opt.record, "write the play's input as a script that replays it headless")->check(aFile());
    cli.add_option("--screenshot", opt.screenshot, "write a PNG of the window at the end (window build)")->check(aFile());
    std::string lang;
    cli.add_option("--lang", lang, "the language of texts and voice: one of " + supportedCodes() +
                                       " (else the grown-ups' choice, else the system's)")
        ->check(languageCode(opt.lang));
    // CallForHelp derives from ParseError, so it is caught first; the other way round, --help
    // would leave with 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // Called for the message it prints; its own exit code is dropped, so that a bad option of
        // whatever sort gives 2. Some fields of `opt` may already be filled by then.
        cli.exit(e);
        return 2;
    }
    // The value cannot tell this: `--seed 1` and no seed at all both leave 1 in `opt.seed`.
    opt.seedGiven = cli.count("--seed") > 0;
    return -1;
}

} // namespace mg
