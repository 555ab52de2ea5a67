#include "driver/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>

#include "driver/script.h"
#include "shell/scene_registry.h"

namespace mg {
namespace {

// The whole text is a number of type T (no sign on an unsigned one, nothing that
// wraps or saturates) that passes `ok`; otherwise a message for CLI11.
template <class T, class Ok> CLI::Validator exact(T& into, const std::string& what, Ok ok) {
    return CLI::Validator(
        [&into, what, ok](std::string& text) -> std::string {
            T v{};
            auto r = std::from_chars(text.data(), text.data() + text.size(), v);
            if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !ok(v)) return "expected " + what;
            into = v;
            return {};
        },
        what);
}

} // namespace

int parseOptions(int argc, char** argv, Options& opt) {
    CLI::App cli{"Moto Garage: build a motorbike, one part at a time."};
    std::string fps, seed, frames; // checked by the validators below, which store the numbers
    cli.add_flag("--headless", opt.headless, "run without a window");
    cli.add_option("--scene", opt.scene, "start at build index N")->check(CLI::Range(0, game::SceneRegistry::Count - 1));
    cli.add_option("--fps", fps, "frames per second of the fixed headless step (1 to 1000)")
        ->check(exact(opt.fps, "a number from 1 to 1000", [](double v) { return std::isfinite(v) && v >= 1 && v <= 1000; }));
    cli.add_option("--seed", seed, "seed of the random generator (0 to 2^64 - 1)")
        ->check(exact(opt.seed, "a whole number from 0 to 18446744073709551615", [](uint64_t) { return true; }));
    cli.add_option("--settings", opt.settings, "settings file");
    cli.add_flag("--offline", opt.offline, "the device has no internet connection: no advert loads");
    cli.add_option("--ads", opt.ads, "ad stand-in: fill, nofill or fail")->check(CLI::IsMember({"fill", "nofill", "fail"}));
    cli.add_option("--script", opt.script, "script of input and checks");
    cli.add_option("--frames", frames, "frames to run after the script (0 to " + std::to_string(kMaxRunFrames) + ")")
        ->check(exact(opt.frames, "a whole number from 0 to " + std::to_string(kMaxRunFrames),
                      [](long long v) { return v >= 0 && v <= kMaxRunFrames; }));
    cli.add_option("--log", opt.log, "write every log line as '<frame> <text>'");
    cli.add_option("--dump", opt.dump, "write the state at exit");
    cli.add_flag("--autoplay", opt.autoplay, "play the whole game through pointer input");
    cli.add_option("--screenshot", opt.screenshot, "write a PNG of the window at the end (window build)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return 2;
    }
    return -1;
}

} // namespace mg
