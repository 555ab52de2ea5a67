// An empty SDL2 page: a window and renderer opened as the game opens them, a
// frame loop that clears and presents. The web benchmark loads it beside the game.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
SDL_Renderer* gRenderer = nullptr;
bool gShown = false;
// Milliseconds spent inside each frame() call since the last reset, in call order.
std::vector<double> gWork;
// Owns the returned text, so the pointer stays readable after the call, until the next call
// rewrites it.
std::string gAnswer;

void frame() {
    double t0 = emscripten_get_now();
    SDL_Event e;
    // Drains the queue each frame and discards the events.
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
    SDL_RenderClear(gRenderer);
    SDL_RenderPresent(gRenderer);
    if (!gShown) {
        gShown = true;
        EM_ASM({
            if (Module.mgFirstFrame) Module.mgFirstFrame();
        });
    }
    // The first sample also includes the first-frame hook. After 100000 samples, new ones are
    // dropped until a reset.
    if (gWork.size() < 100000) gWork.push_back(emscripten_get_now() - t0);
}
} // namespace

extern "C" {
// Returns count, mean, 99th percentile and maximum, separated by spaces.
EMSCRIPTEN_KEEPALIVE const char* mg_web_frame_times() {
    std::vector<double> w = gWork;
    char buf[128];
    if (w.empty()) {
        std::snprintf(buf, sizeof buf, "0 0 0 0");
    } else {
        std::sort(w.begin(), w.end());
        double sum = 0;
        for (double v : w) sum += v;
        // With 200 samples the percentile index is 200 * 99 / 100 = 198, the second largest.
        std::snprintf(buf, sizeof buf, "%zu %.3f %.3f %.3f", w.size(), sum / static_cast<double>(w.size()),
                      w[std::min(w.size() - 1, w.size() * 99 / 100)], w.back());
    }
    gAnswer = buf;
    return gAnswer.c_str();
}
EMSCRIPTEN_KEEPALIVE void mg_web_reset_frame_times() { gWork.clear(); }
}

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                     SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!w) return 1;
    gRenderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!gRenderer) gRenderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!gRenderer) return 1;
    SDL_RenderSetLogicalSize(gRenderer, 1280, 720);
    // Zero fps paces frames by requestAnimationFrame; true makes the call not return, so main's
    // later lines don't run.
    emscripten_set_main_loop(&frame, 0, true);
    return 0;
}
