// Compiled into the web build's game only (MG_WEB_GLUE); elsewhere empty.
#if defined(__EMSCRIPTEN__) && defined(MG_WEB_GLUE)
#include "platform/web/web_loop.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/backend/frame_clock.h"
#include "platform/backend/window.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/services/settings.h"

namespace mg::web {
namespace {

struct Loop {
    Engine* engine = nullptr;
    Window* window = nullptr;
    BrowserPlay play;
    std::optional<LiveFrame> frames;
    bool shown = false, inView = false, whole = false;
    bool stopped = false; // by a broken scene: no sound opens after that
    // Time spent in each frame's callback, milliseconds: everything of ours, since
    // the browser composites the canvas after the callback returns.
    std::vector<double> work;
    std::string answer;
    // The game's log lines, "<frame> <text>", the latest kLogLines of them: the
    // page's log, which a grown-up or a test reads (Module.mgLog()), where the
    // browser's console would get a line every frame.
    std::deque<std::string> log;
};
Loop gLoop;
constexpr size_t kLogLines = 2000;

void keepLog(LogLevel level, std::string_view text) {
    char frame[24];
    std::snprintf(frame, sizeof frame, "%lld ", gLoop.engine ? static_cast<long long>(gLoop.engine->frame()) : 0LL);
    std::string line = frame;
    if (level == LogLevel::Warning) line += "warning: ";
    if (level == LogLevel::Error) line += "error: ";
    line.append(text);
    gLoop.log.push_back(std::move(line));
    if (gLoop.log.size() > kLogLines) gLoop.log.pop_front();
}

SdlAudio* audioOf(Window* w) {
    auto* sdl = dynamic_cast<SdlWindow*>(w);
    return sdl ? sdl->audio() : nullptr;
}

double nowMs() { return emscripten_get_now(); }

// Settings live in a file of the page's in-memory file system; the browser's
// storage (IndexedDB), which the page's other tabs share, gets a copy whenever
// they change (web/pre/settings.js, through the mg_web_settings_* calls below).
void keepSettings() {
    if (!gLoop.engine->settings().hasUnshared()) return;
    EM_ASM({
        if (Module.mgSaveFiles) Module.mgSaveFiles();
    });
}

void frame() {
    double t0 = nowMs();
    Window& w = *gLoop.window;
    LiveFrame::Outcome played;
    try {
        played = gLoop.frames->step();
    } catch (const SceneError& e) {
        // The scene asked for cannot be played: the game stops there, as a start
        // that failed does, silent and with what it said on the page.
        int code = gLoop.play.brokenScene ? gLoop.play.brokenScene(e) : 3;
        gLoop.stopped = true;
        keepSettings();
        emscripten_cancel_main_loop();
        if (SdlAudio* a = audioOf(&w)) a->pauseAll(true);
        ended(code);
        return;
    }
    if (played == LiveFrame::Outcome::Ended) {
        // The game ended itself (the exit dialog's Yes), which a page cannot honour
        // by closing: what its last frame changed kept, silence, and the page's
        // goodbye card with a way back in.
        keepSettings();
        emscripten_cancel_main_loop();
        if (SdlAudio* a = audioOf(&w)) a->pauseAll(true);
        EM_ASM({
            if (Module.mgBye) Module.mgBye();
        });
        return;
    }
    if (played == LiveFrame::Outcome::Away) return; // a hidden page gets no frames anyway
    keepSettings();
    if (!gLoop.whole) {
        // The page's loading bar goes with the first frame; the benchmark also
        // notes the first frame with every picture of the scene in it.
        auto* sdl = dynamic_cast<SdlWindow*>(&w);
        SdlRenderer* r = sdl ? sdl->sceneRenderer() : nullptr;
        if (!gLoop.shown && (!r || r->lastFrame().shown)) {
            gLoop.shown = true;
            EM_ASM({
                if (Module.mgFirstFrame) Module.mgFirstFrame();
            });
        }
        if (gLoop.shown && !gLoop.inView && (!r || (r->lastFrame().shown && r->lastFrame().whole))) {
            gLoop.inView = true; // what a child sees: the scene drawn whole, its hidden pictures maybe not made yet
            EM_ASM({ window.mgSceneInViewAt = performance.now(); });
        }
        if (gLoop.shown && (!r || !r->textures().pending())) {
            gLoop.whole = true;
            EM_ASM({
                window.mgWholeSceneAt = performance.now();
                if (Module.mgWholeScene) Module.mgWholeScene();
            });
        }
    }
    if (gLoop.work.size() < 100000) gLoop.work.push_back(nowMs() - t0);
}

} // namespace

void playInBrowser(Engine& engine, Window& window, BrowserPlay play) {
    gLoop.engine = &engine;
    gLoop.window = &window;
    gLoop.frames.emplace(engine, window, play.fixedStep, std::move(play.demo));
    gLoop.play = std::move(play);
    // Info lines go to the page's log, not the browser's console (some come every
    // frame); warnings and errors still reach both.
    Log::setConsole(false);
    Log::addSink(&keepLog);
    // 0: the browser's own rate; true: the caller's stack stays.
    emscripten_set_main_loop(&frame, 0, true);
    __builtin_unreachable();
}

void ended(int exitCode) {
    char call[64];
    std::snprintf(call, sizeof call, "if (Module.mgEnded) Module.mgEnded(%d);", exitCode);
    emscripten_run_script(call);
}

} // namespace mg::web

using mg::web::gLoop;

extern "C" {

// The browser's back gesture: the same as the phone's back key.
EMSCRIPTEN_KEEPALIVE void mg_web_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

// "scene x y active": the build index and where the named object is on the
// 1280 x 720 logical screen; "scene" alone when there is no such object.
EMSCRIPTEN_KEEPALIVE const char* mg_web_where(const char* name) {
    if (!gLoop.engine) return "";
    mg::Engine& e = *gLoop.engine;
    char buf[128];
    mg::SceneObject* o = name ? e.find(name) : nullptr;
    if (!o) {
        std::snprintf(buf, sizeof buf, "%d", e.sceneIndex());
    } else {
        mg::Vec2 at = e.worldToScreen(o->position());
        std::snprintf(buf, sizeof buf, "%d %.1f %.1f %d", e.sceneIndex(), static_cast<double>(at.x),
                      static_cast<double>(at.y), o->activeInHierarchy() ? 1 : 0);
    }
    gLoop.answer = buf;
    return gLoop.answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int mg_web_setting(const char* key) {
    return gLoop.engine && key ? gLoop.engine->settings().getInt(key, -1) : -1;
}

// A copy of the settings to the shared storage, in steps (mg::Settings says why):
// hold the game's writes; once the file is the storage's, write this tab's
// changes over it (the mark to pass on); once the copy is taken, forget them and
// write what waited. Marks are whole numbers well within a double.
EMSCRIPTEN_KEEPALIVE void mg_web_settings_hold() {
    if (gLoop.engine) gLoop.engine->settings().holdWrites(true);
}
EMSCRIPTEN_KEEPALIVE double mg_web_settings_reapply() {
    if (!gLoop.engine) return 0;
    mg::Settings& s = gLoop.engine->settings();
    // Storage that never held the file took its folder away with it.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(s.path()).parent_path(), ec);
    return static_cast<double>(s.reapplyUnshared());
}
EMSCRIPTEN_KEEPALIVE void mg_web_settings_shared(double mark, int ok) {
    if (!gLoop.engine) return;
    if (ok) gLoop.engine->settings().shared(static_cast<uint64_t>(mark));
    gLoop.engine->settings().holdWrites(false);
}

// Frame times since the last reset: "frames average p99 worst" in milliseconds.
EMSCRIPTEN_KEEPALIVE const char* mg_web_frame_times() {
    std::vector<double> w = gLoop.work;
    char buf[128];
    if (w.empty()) {
        std::snprintf(buf, sizeof buf, "0 0 0 0");
    } else {
        std::sort(w.begin(), w.end());
        double sum = 0;
        for (double v : w) sum += v;
        size_t p99 = std::min(w.size() - 1, w.size() * 99 / 100);
        std::snprintf(buf, sizeof buf, "%zu %.3f %.3f %.3f", w.size(), sum / static_cast<double>(w.size()), w[p99],
                      w.back());
    }
    gLoop.answer = buf;
    return gLoop.answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void mg_web_reset_frame_times() { gLoop.work.clear(); }

// Brings the recording's file (the path given to --record) up to this frame; 0
// when the page records nothing.
EMSCRIPTEN_KEEPALIVE int mg_web_flush_recording() {
    if (!gLoop.play.flushRecording) return 0;
    gLoop.play.flushRecording();
    return 1;
}

// Writes the game's state to `path` in the page's file system: 1 when written.
EMSCRIPTEN_KEEPALIVE int mg_web_dump(const char* path) {
    return gLoop.play.dump && path && gLoop.play.dump(path) ? 1 : 0;
}

// The page's first tap or key, from inside its handler: the sound device that
// waited for it opens (the browser lets a page start sound only then). 1 when it opened.
EMSCRIPTEN_KEEPALIVE int mg_web_open_audio() {
    mg::SdlAudio* a = mg::web::audioOf(gLoop.window);
    return a && !gLoop.stopped && a->openHeldDevice() ? 1 : 0;
}

// 1 while the music plays (the page's test: the music asked for before the first
// gesture starts with it).
EMSCRIPTEN_KEEPALIVE int mg_web_music_playing() { return Mix_PlayingMusic() && !Mix_PausedMusic() ? 1 : 0; }

// The page's log, oldest line first.
EMSCRIPTEN_KEEPALIVE const char* mg_web_log() {
    gLoop.answer.clear();
    for (const std::string& l : gLoop.log) (gLoop.answer += l) += '\n';
    return gLoop.answer.c_str();
}

// 1 while the demo plays.
EMSCRIPTEN_KEEPALIVE int mg_web_demo_playing() { return gLoop.frames && gLoop.frames->demoPlaying() ? 1 : 0; }

} // extern "C"

#endif
