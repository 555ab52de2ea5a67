#pragma once
#include <SDL.h>

#include "platform/backend/app_services.h"

namespace mg {

// Screen and application services of the window build. Addresses open through
// SDL_OpenURL (the system's browser or store app, never a shell), and only web
// and store addresses at that.
class SdlAppServices : public AppServices {
public:
    explicit SdlAppServices(SDL_Window* window) : window_(window) {}

    void setOrientation(Orientation o) override;
    void setSleepTimeoutNever() override;
    void setFullScreen(bool on) override;
    void openUrl(const std::string& url) override;
    void quit() override;
    Reachability reachability() const override;

    // What openUrl accepts.
    static bool openable(const std::string& url);

private:
    SDL_Window* window_;
};

} // namespace mg
