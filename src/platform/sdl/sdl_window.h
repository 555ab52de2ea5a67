#pragma once
// The SDL2 window backend: a resizable, high-density-aware landscape window with
// a 16:9 logical screen of 1280 x 720, a hardware renderer with vsync (software
// when there is none), SDL2_mixer audio and mouse, touch and back-key input.
// Ready for phones: landscape-left only, the screen never dims, and the game
// pauses (no frames, no sound) while the app is in the background.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/backend/window.h"

namespace mg {

class Overlay;
class SdlAudio;
class SdlInput;
class SdlRenderer;
class SdlAppServices;

class SdlWindow : public Window {
public:
    SdlWindow();
    ~SdlWindow() override;

    bool open(Engine& engine, bool liveInput, std::string& whyNot) override;
    bool pumpEvents() override;
    bool inBackground() const override { return background_ || minimised_; }
    void waitForEvents() override;
    double seconds() const override;
    bool screenshot(const std::string& path) override;
    std::string preferencePath() const override;
    std::vector<std::string> preferredLanguages() const override;
    AppServices* app() override;
    void takeLiveInput() override;
    void servicesAttached() override;

    // While a script or the autoplay bot drives the game the driver pumps no
    // events; the renderer calls this each frame so the window stays alive.
    void pumpWhileScripted();
    // The player closed the window: nothing more is drawn.
    bool closed() const { return closed_; }

    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    SdlRenderer* sceneRenderer() const { return scene_.get(); }
    SdlAudio* audio() const { return audio_.get(); }
    bool accelerated() const { return accelerated_; }

private:
    void handle(const SDL_Event& e);
    void setBackground(bool background, bool minimised);

    Engine* engine_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Overlay> overlay_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<SdlRenderer> scene_;
    std::unique_ptr<SdlAppServices> app_;
    bool live_ = false;
    bool services_ = false; // servicesAttached has been called
    bool videoStarted_ = false;
    bool background_ = false;
    bool minimised_ = false;
    bool closed_ = false;
    bool accelerated_ = false;
    uint64_t start_ = 0;
};

// For runDriver.
std::unique_ptr<Window> makeSdlWindow();

} // namespace mg
