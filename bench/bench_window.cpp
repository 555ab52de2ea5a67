// The window build's speed and size beside an empty SDL2 window's, measured in
// the same run on the same display (under Xvfb with -noreset, or on a desktop):
//   time to the first frame on screen, from the process's start;
//   average and worst frame over a minute of play (the autoplay bot at 60 frames
//   a second), split into our own work and the time SDL spends presenting;
//   peak resident memory.
// Usage: bench_window [--seconds S] [--json FILE]. It runs itself twice as a child:
// --empty and --game; --json also writes both sets of figures to FILE.
// MG_BENCH_TRACE=1 with --game prints memory every few frames and each slow frame.
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "platform/core/engine.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"

namespace {

// Seconds on a clock that processes on one Linux machine share, so a time read by the parent can
// be subtracted from one read in its child. Setting the wall clock does not make it jump.
double monotonic() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The origin for time to first frame. child() puts its own clock reading in MG_BENCH_T0 just
// before it starts the process, so the shell, the exec and library loading are counted. Run by
// hand without the variable, the count starts at this call instead.
double startedAt() {
    const char* t0 = std::getenv("MG_BENCH_T0");
    return t0 ? std::atof(t0) : monotonic();
}

// Linux gives ru_maxrss in kilobytes. It is a high-water mark for the whole process, so memory
// freed before the report still counts.
long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Frame figures in milliseconds.
struct Frames {
    // The four vectors run in parallel: each measured frame pushes one entry to every one of them,
    // and report() indexes them all by the size of own.
    std::vector<double> own, total;
    std::vector<bool> load; // a scene load happened in the frame
    std::vector<bool> later; // after the frame that first showed a whole scene
    // Seconds after g_t0; a negative value means the moment has not come yet, and the code that
    // sets them tests for that.
    double firstFrame = -1, firstWhole = -1;

    nlohmann::json report() const {
        auto avg = [](const std::vector<double>& v) {
            double s = 0;
            for (double x : v) s += x;
            return v.empty() ? 0 : s / static_cast<double>(v.size());
        };
        auto worst = [](const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); };
        // Takes a copy because it sorts. The index rounds down: for 3600 frames, 3599 * 0.99 =
        // 3563.01 picks v[3563], which leaves 36 entries above it.
        auto p99 = [](std::vector<double> v) {
            if (v.empty()) return 0.0;
            std::sort(v.begin(), v.end());
            return v[static_cast<size_t>(static_cast<double>(v.size() - 1) * 0.99)];
        };
        // Own times of the frames without a scene load, so that the worst ordinary frame can be
        // told from the worst load.
        std::vector<double> steady;
        int over8 = 0, over33 = 0;
        double worstLater = 0;
        for (size_t i = 0; i < own.size(); ++i) {
            if (!load[i]) steady.push_back(own[i]);
            over8 += own[i] > 8;
            // Frames up to the first whole scene are left out of these two figures only; the
            // average, the worst and the 99th percentile of the total still include them.
            if (later[i]) {
                over33 += total[i] > 33;
                worstLater = std::max(worstLater, total[i]);
            }
        }
        return {{"frames", own.size()},
                {"first_frame_ms", firstFrame * 1000},
                {"first_whole_frame_ms", firstWhole * 1000},
                {"own_avg_ms", avg(own)},
                {"own_p99_ms", p99(own)},
                {"own_worst_ms", worst(own)},
                {"own_worst_no_load_ms", worst(steady)},
                {"own_over_8ms", over8},
                {"frame_avg_ms", avg(total)},
                {"frame_worst_ms", worst(total)},
                {"frame_over_33ms", over33},
                {"frame_worst_after_first_scene_ms", worstLater},
                {"frame_p99_ms", p99(total)},
                {"peak_rss_mb", static_cast<double>(peakRssKb()) / 1024.0}};
    }
};

// Seconds on the monotonic() clock. main() sets it before either mode runs, since both subtract it
// from their first-frame times.
double g_t0 = 0;
double g_seconds = 60;

// An empty accelerated window drawn the way the game draws: clear, present, pace.
int runEmpty() {
    // A failure here returns without printing a RESULT line, which leaves the parent with a null
    // result and makes it report a failed run.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                     SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w || !r) return 1;
    SDL_RenderSetLogicalSize(r, 1280, 720);
    Frames f;
    double refresh = 1.0 / 60, last = monotonic();
    // The length is fixed in frames, not in time: 60 seconds gives 3600 turns, however long each
    // one takes.
    int n = static_cast<int>(g_seconds * 60);
    for (int i = 0; i < n; ++i) {
        double a = monotonic();
        SDL_Event e;
        // Events are drained and dropped, so the queue does not fill and the window system still
        // sees a responsive window.
        while (SDL_PollEvent(&e)) {}
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // Own work ends here. Presenting, up to c, and the delay, up to d, count only towards the
        // total.
        double b = monotonic();
        SDL_RenderPresent(r);
        double c = monotonic();
        // Nothing is loaded in an empty window, so its first frame is also its first whole one.
        if (f.firstFrame < 0) f.firstFrame = f.firstWhole = c - g_t0;
        // Waits out what presenting has not already used up of the frame. If it returns 10 ms
        // after the last frame's end, 6.67 ms are left and SDL_Delay gets 6, as the cast drops the
        // fraction. With 1 ms or less left there is no wait.
        double left = refresh - (c - last);
        if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
        double d = monotonic();
        f.own.push_back((b - a) * 1000);
        f.total.push_back((d - last) * 1000);
        // No scenes here, so the worst frame outside loads equals the worst frame, and every frame
        // counts as later.
        f.load.push_back(false);
        f.later.push_back(true);
        last = d;
    }
    // dump() without an indent keeps the report on one line, which child() needs because it reads
    // line by line and looks for the RESULT prefix.
    std::printf("RESULT %s\n", f.report().dump().c_str());
    std::fflush(stdout);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

// The game through its own driver; a renderer in front of the window's one times
// each frame from the end of the last: all of it but presenting and pacing is ours.
class TimedRenderer : public mg::Renderer {
public:
    TimedRenderer(mg::SdlRenderer& inner) : inner_(inner), last_(monotonic()) {}
    void render(mg::Engine& engine) override {
        // The wrapped renderer runs first, so its drawing, presenting and pacing all fall before
        // the clock reading below, and lastFrame() then describes this same frame.
        inner_.render(engine);
        double now = monotonic();
        const auto& t = inner_.lastFrame();
        // Read before firstWhole can be set below, so the frame that first shows a whole scene is
        // not itself counted as later.
        const bool wholeBefore = frames_.firstWhole >= 0;
        // The pacing time is taken off, so a wait does not lengthen the time to first frame.
        if (t.shown && frames_.firstFrame < 0) frames_.firstFrame = now - t.paced - g_t0;
        // A whole scene also needs no textures still pending and must come after the engine's
        // first frame.
        if (t.shown && frames_.firstWhole < 0 && !inner_.textures().pending() && engine.frame() > 1)
            frames_.firstWhole = now - t.paced - g_t0;
        bool load = engine.sceneIndex() != scene_;
        scene_ = engine.sceneIndex();
        if (engine.frame() > 1) { // the first frame is the start-up, counted as time to first frame
            // With 16.7 ms since the last frame's end, 2 ms presenting and 10 ms pacing, 4.7 ms
            // are our own.
            frames_.own.push_back((now - last_ - t.present - t.paced) * 1000);
            frames_.total.push_back((now - last_) * 1000);
            frames_.load.push_back(load);
            frames_.later.push_back(wholeBefore);
        }
        // The next frame is timed from here, so the bookkeeping and any trace output below count
        // towards that frame's own work.
        last_ = now;
        textureMb_ = std::max(textureMb_, static_cast<double>(inner_.textures().bytes()) / (1 << 20));
        if (std::getenv("MG_BENCH_TRACE") && engine.frame() % 5 == 0) {
            // The second number in statm is the resident size now, in pages, unlike the peak that
            // the report gives. A failed read is traced as 0.
            long pages = 0, resident = 0;
            if (FILE* f = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
                std::fclose(f);
            }
            std::fprintf(stderr, "trace frame %llu scene %d rss %.1f tex %.1f own %.2f\n",
                         static_cast<unsigned long long>(engine.frame()), engine.sceneIndex(),
                         static_cast<double>(resident) * 4096 / (1 << 20),
                         static_cast<double>(inner_.textures().bytes()) / (1 << 20),
                         frames_.own.empty() ? 0.0 : frames_.own.back());
        }
        if (std::getenv("MG_BENCH_TRACE") && !frames_.total.empty() && frames_.total.back() > 25)
            std::fprintf(stderr, "long frame %llu scene %d total %.2f own %.2f present %.2f shown %d load %d\n",
                         static_cast<unsigned long long>(engine.frame()), engine.sceneIndex(), frames_.total.back(),
                         frames_.own.back(), t.present * 1000, static_cast<int>(t.shown), static_cast<int>(load));
        if (std::getenv("MG_BENCH_TRACE") && !frames_.own.empty() && frames_.own.back() > 4)
            std::fprintf(stderr, "slow frame %llu scene %d own %.2f (drawing %.2f) load %d\n",
                         static_cast<unsigned long long>(engine.frame()), engine.sceneIndex(), frames_.own.back(),
                         t.work * 1000, static_cast<int>(load));
        // This is game time, not wall time. The process ends from inside the render call, so a
        // successful run does not return to runGame().
        if (engine.time() >= g_seconds) {
            nlohmann::json r = frames_.report();
            r["texture_peak_mb"] = textureMb_;
            std::printf("RESULT %s\n", r.dump().c_str());
            // _Exit flushes no stdio buffers, so without this the RESULT line would be lost when
            // stdout is a pipe.
            std::fflush(stdout);
            std::_Exit(0); // a minute is enough; the play-through need not finish
        }
    }

private:
    mg::SdlRenderer& inner_;
    Frames frames_;
    double last_;
    double textureMb_ = 0;
    int scene_ = -1;
};

// Lets the normal window open first, then puts the timer in front of the scene renderer it
// provides. The timer holds only a reference to that renderer, while the window owns the timer
// that the engine is given.
class TimedWindow : public mg::SdlWindow {
public:
    bool open(mg::Engine& engine, bool live, std::string& why) override {
        if (!SdlWindow::open(engine, live, why)) return false;
        timed_ = std::make_unique<TimedRenderer>(*sceneRenderer());
        engine.setRenderer(timed_.get());
        SDL_RendererInfo info;
        // Goes to stderr, which child() merges into its pipe; the parent recognises the "renderer
        // " prefix and prints the line.
        if (SDL_GetRendererInfo(sdlRenderer(), &info) == 0)
            std::fprintf(stderr, "renderer %s%s\n", info.name, accelerated() ? " (accelerated)" : " (software)");
        return true;
    }

private:
    std::unique_ptr<TimedRenderer> timed_;
};

int runGame() {
    std::string settings = "/tmp/bench-window-settings-" + std::to_string(::getpid()) + ".json";
    // One second of frames to spare: 60 seconds gives 3660, so the timer's own end should come
    // before the driver's limit.
    std::string frames = std::to_string(static_cast<int>(g_seconds * 60) + 60);
    const char* args[] = {"motogarage", "--autoplay", "--frames", frames.c_str(), "--settings", settings.c_str()};
    int code = mg::runDriver(static_cast<int>(std::size(args)), const_cast<char**>(args),
                             [] { return std::unique_ptr<mg::Window>(new TimedWindow); });
    std::remove(settings.c_str());
    // Even a clean return from the driver becomes 1, because no RESULT line was printed.
    return code == 0 ? 1 : code; // reaching here means the minute never ended
}

// Runs this program again in one mode and returns its figures, or null if no RESULT line came. The
// exit status is not consulted; other output is dropped, except the renderer line. An
// SDL_AUDIODRIVER already set is kept, otherwise the dummy driver is used.
nlohmann::json child(const char* self, const char* mode) {
    std::string cmd = "MG_BENCH_T0=" + std::to_string(monotonic()) + " SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} " +
                      self + " " + mode + " --seconds " + std::to_string(g_seconds) + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    char line[8192];
    nlohmann::json result;
    while (p && std::fgets(line, sizeof line, p)) {
        if (std::strncmp(line, "RESULT ", 7) == 0) result = nlohmann::json::parse(line + 7);
        else if (std::strncmp(line, "renderer ", 9) == 0) std::printf("  game's %s", line);
    }
    if (p) ::pclose(p);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    // Comes before the arguments are read, so that without MG_BENCH_T0 the origin is still as
    // early as main() allows.
    g_t0 = startedAt();
    std::string mode, json;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) g_seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--json") && i + 1 < argc) json = argv[++i];
        else mode = argv[i];
    }
    if (mode == "--empty") return runEmpty();
    if (mode == "--game") return runGame();

    std::printf("Window benchmark: %.0f s of play at 60 frames a second, beside an empty SDL2 window\n", g_seconds);
    // The children run one after the other, so neither competes with the other for the processor
    // or the display.
    nlohmann::json empty = child(argv[0], "--empty");
    nlohmann::json game = child(argv[0], "--game");
    if (empty.is_null() || game.is_null()) {
        std::fprintf(stderr, "a run failed (is there a display? try xvfb-run -a -s \"-screen 0 1280x720x24 -noreset\")\n");
        return 1;
    }
    if (!json.empty()) {
        if (FILE* f = std::fopen(json.c_str(), "w")) {
            std::fprintf(f, "%s\n", nlohmann::json({{"game", game}, {"empty", empty}, {"seconds", g_seconds}}).dump(1).c_str());
            std::fclose(f);
        }
    }
    // The key must be one that Frames::report() writes for both runs: a missing one reads as null,
    // and get<double> throws on it. Whole-number counts convert to double.
    auto row = [&](const char* what, const char* key) {
        std::printf("  %-40s %10.2f %10.2f\n", what, game[key].get<double>(), empty[key].get<double>());
    };
    std::printf("  %-40s %10s %10s\n", "", "game", "empty");
    row("time to first frame (ms)", "first_frame_ms");
    row("time to first whole scene (ms)", "first_whole_frame_ms");
    row("own work per frame, average (ms)", "own_avg_ms");
    row("own work per frame, 99th percentile (ms)", "own_p99_ms");
    row("own work per frame, worst (ms)", "own_worst_ms");
    row("own work, worst outside scene loads (ms)", "own_worst_no_load_ms");
    row("frames with over 8 ms of own work", "own_over_8ms");
    row("frame time, average (ms)", "frame_avg_ms");
    row("frame time, worst (ms)", "frame_worst_ms");
    row("peak resident memory (MB)", "peak_rss_mb");
    row("frames measured", "frames");
    // Only the game's report has this key, so it is printed outside row() and with a default.
    std::printf("  %-40s %10.2f\n", "game's textures at their peak (MB)", game.value("texture_peak_mb", 0.0));
    // The floor avoids a division by zero. For example, 300 ms against 200 ms gives 1.50x, which
    // meets the goal.
    double ff = game["first_frame_ms"].get<double>() / std::max(1e-9, empty["first_frame_ms"].get<double>());
    double mem = game["peak_rss_mb"].get<double>() - empty["peak_rss_mb"].get<double>();
    // The goal is held against the worst of all measured frames, scene loads included. A missed
    // goal changes only the printed word, not the exit code.
    double worst = game["own_worst_ms"].get<double>();
    std::printf("goals: first frame within 2x the empty window's: %.2fx %s\n", ff, ff <= 2 ? "met" : "MISSED");
    std::printf("       worst frame under 8 ms of own work: %.2f ms %s\n", worst, worst < 8 ? "met" : "MISSED");
    std::printf("       memory within 40 MB of the empty window's: +%.1f MB %s\n", mem, mem <= 40 ? "met" : "MISSED");
    return 0;
}
