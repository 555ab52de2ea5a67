// Headless play-through speed and the cost of each scene's frames: the autoplay
// bot plays the whole game (twice through, then home) at 60 frames a second in
// this process, as the test driver does, with a clock read at the end of every
// frame. Prints one JSON object:
//   play_through_wall_s    wall time of one play-through (the median of the runs)
//   play_through_game_s    the game time it covers
//   scenes[i]              frames, median and worst frame (microseconds) of scene i,
//                          and whether the worst is the frame that loaded it
// Usage: bench_play [--runs N]
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "driver/autoplay.h"
#include "platform/headless/headless_game.h"
#include "platform/backend/renderer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/art_catalog.h"
#include "shell/game_manager.h"

namespace {

double monotonic() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Renders nothing; notes the time each frame took, by the scene it ended in.
class FrameClock : public mg::Renderer {
public:
    struct Scene {
        std::vector<double> us;
        double worst = 0;
        bool worstLoads = false;
    };
    Scene scenes[10];
    void start() { last_ = monotonic(); }
    void render(mg::Engine& engine) override {
        double now = monotonic();
        double us = (now - last_) * 1e6;
        int s = engine.sceneIndex();
        bool loads = s != scene_;
        scene_ = s;
        if (s >= 0 && s < 10) {
            scenes[s].us.push_back(us);
            if (us > scenes[s].worst) {
                scenes[s].worst = us;
                scenes[s].worstLoads = loads;
            }
        }
        last_ = monotonic(); // the clock's own bookkeeping is not the game's
    }

private:
    double last_ = 0;
    int scene_ = -1;
};

struct Run {
    double wall = 0, game = 0;
};

Run playOnce(FrameClock* clock) {
    game::GameManager::destroyForTests();
    mg::HeadlessGame g(7);
    mg::Engine& engine = g.engine;
    if (clock) engine.setRenderer(clock);
    double t0 = monotonic();
    if (clock) clock->start();
    engine.loadSceneNow(0);
    bool ok = mg::autoplay(engine, g.input, 1.0f / 60, mg::AutoplayOptions{.quiet = true});
    double wall = monotonic() - t0;
    if (!ok) {
        std::fprintf(stderr, "the bot did not finish the game\n");
        std::exit(1);
    }
    return {wall / 2, engine.time() / 2};
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    mg::Log::setConsole(false);
    mg::ArtCatalog::instance().load(MG_DATA_DIR "/art/manifest.json");

    std::vector<double> walls;
    double gameSeconds = 0;
    for (int i = 0; i < runs; ++i) {
        Run r = playOnce(nullptr);
        walls.push_back(r.wall);
        gameSeconds = r.game;
    }
    std::sort(walls.begin(), walls.end());
    FrameClock clock;
    playOnce(&clock);

    nlohmann::json scenes = nlohmann::json::array();
    for (int s = 0; s < 10; ++s) {
        std::vector<double> v = clock.scenes[s].us;
        std::sort(v.begin(), v.end());
        scenes.push_back({{"scene", s},
                          {"frames", v.size()},
                          {"median_us", v.empty() ? 0 : v[v.size() / 2]},
                          {"p99_us", v.empty() ? 0 : v[static_cast<size_t>(static_cast<double>(v.size() - 1) * 0.99)]},
                          {"worst_us", clock.scenes[s].worst},
                          {"worst_is_load", clock.scenes[s].worstLoads}});
    }
    nlohmann::json out = {{"runs", runs},
                          {"play_through_wall_s", walls[walls.size() / 2]},
                          {"play_through_wall_best_s", walls.front()},
                          {"play_through_game_s", gameSeconds},
                          {"scenes", scenes}};
    std::printf("%s\n", out.dump(1).c_str());
    return 0;
}
