#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdl/overlay.h"
#include "platform/sdl/sdl_app_services.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_paths.h"
#include "platform/sdl/sdl_renderer.h"

namespace mg {
namespace {
constexpr int kLogicalW = 1280, kLogicalH = 720;
}

std::unique_ptr<Window> makeSdlWindow() { return std::make_unique<SdlWindow>(); }

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() {
    // Textures and sounds before the renderer and the subsystems they live in.
    scene_.reset();
    input_.reset();
    audio_.reset();
    app_.reset();
    if (engine_) {
        engine_->setRenderer(nullptr);
        engine_->setAudio(nullptr);
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_Quit();
}

bool SdlWindow::open(Engine& engine, bool liveInput, std::string& whyNot) {
    // Hints that must be set before the window exists.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0"); // the driver waits itself, and pauses the sound
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a desktop session SDL would probe on and fall back to its invisible
    // offscreen driver; say so at once instead (SDL_VIDEODRIVER still chooses).
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        whyNot = "no display: DISPLAY and WAYLAND_DISPLAY are not set";
        return false;
    }
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        whyNot = SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    // A window nobody can see is no window: the game plays itself headless instead,
    // unless these drivers were asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) && !std::getenv("SDL_VIDEODRIVER")) {
        whyNot = std::string("no display (only SDL's ") + driver + " video driver)";
        return false;
    }
    start_ = SDL_GetPerformanceCounter();
#ifdef __GLIBC__
    // Pictures are rasterised on worker threads and freed on this one: with a
    // fixed threshold their pixels go back to the system at once instead of
    // lingering in the workers' heaps. Small ones too (a button is 40 to 200 KB),
    // and the rasteriser's own buffers of a large picture.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif

    // 1280 x 720 where the screen has room, else the largest 16:9 window that fits.
    int w = kLogicalW, h = kLogicalH;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (usable.w < w || usable.h < h)) {
        float k = std::min(static_cast<float>(usable.w) / w, static_cast<float>(usable.h) / h);
        w = std::max(320, static_cast<int>(w * k));
        h = std::max(180, static_cast<int>(h * k));
    }
    window_ = SDL_CreateWindow("Moto Garage", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        whyNot = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        Log::warning(std::string("no accelerated renderer (") + SDL_GetError() + "): drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        whyNot = SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    accelerated_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED);
    SDL_RenderSetLogicalSize(renderer_, kLogicalW, kLogicalH);
    SDL_DisableScreenSaver();

    std::string data = sdlDataDir();
    engine_ = &engine;
    live_ = liveInput;
    engine.setScreenSize(kLogicalW, kLogicalH);
    overlay_ = std::make_unique<Overlay>(data + "/art/manifest.json");
    audio_ = std::make_unique<SdlAudio>(data + "/audio");
    scene_ = std::make_unique<SdlRenderer>(*this, renderer_, *overlay_, *audio_, data);
    app_ = std::make_unique<SdlAppServices>(window_);
    engine.setAudio(audio_.get());
    engine.setRenderer(scene_.get());
    if (live_) {
        input_ = std::make_unique<SdlInput>(engine, *overlay_);
        engine.setInput(input_.get());
    }
    return true;
}

void SdlWindow::setBackground(bool background, bool minimised) {
    bool was = inBackground();
    background_ = background;
    minimised_ = minimised;
    if (was == inBackground()) return;
    if (audio_) audio_->pauseAll(inBackground());
    if (inBackground() && input_) input_->cancel();
}

void SdlWindow::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: closed_ = true; break;
    case SDL_APP_WILLENTERBACKGROUND: setBackground(true, minimised_); break;
    case SDL_APP_DIDENTERFOREGROUND: setBackground(false, minimised_); break;
    case SDL_APP_LOWMEMORY:
        if (scene_) scene_->dropCaches();
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: setBackground(background_, true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: setBackground(background_, false); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (input_) input_->cancel();
            break;
        default: break;
        }
        break;
    default:
        if (live_ && input_) input_->handle(e);
        break;
    }
}

bool SdlWindow::pumpEvents() {
    SDL_Event e;
    while (!closed_ && SDL_PollEvent(&e)) handle(e);
    return !closed_;
}

void SdlWindow::pumpWhileScripted() {
    if (live_) return; // the driver pumps
    SDL_Event e;
    while (!closed_ && SDL_PollEvent(&e)) handle(e);
    if (closed_) SDL_HideWindow(window_);
}

void SdlWindow::waitForEvents() {
    // Leaves the event queued for pumpEvents; the timeout keeps a lost wake-up harmless.
    SDL_WaitEventTimeout(nullptr, 500);
}

double SdlWindow::seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool SdlWindow::screenshot(const std::string& path) { return scene_ && scene_->screenshot(path); }

std::string SdlWindow::preferencePath() const {
    char* p = SDL_GetPrefPath("motogarage", "MotoGarage");
    if (!p) {
        Log::warning(std::string("no folder for settings (") + SDL_GetError() + "): using the working folder");
        return "";
    }
    std::string path = p;
    SDL_free(p);
    return path;
}

// SDL reads the desktop's locale settings, and in the browser navigator.languages.
std::vector<std::string> SdlWindow::preferredLanguages() const {
    std::vector<std::string> out;
#if SDL_VERSION_ATLEAST(2, 0, 14)
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        for (const SDL_Locale* l = list; l->language; ++l)
            out.push_back(std::string(l->language) + (l->country ? std::string("-") + l->country : std::string()));
        SDL_free(list);
    }
#endif
    return out;
}

AppServices* SdlWindow::app() { return app_.get(); }

void SdlWindow::takeLiveInput() {
    if (live_ || !engine_) return;
    live_ = true;
    input_ = std::make_unique<SdlInput>(*engine_, *overlay_);
    engine_->setInput(input_.get());
    if (services_) input_->attachServices();
}

void SdlWindow::servicesAttached() {
    services_ = true;
    if (input_) input_->attachServices();
}

} // namespace mg
