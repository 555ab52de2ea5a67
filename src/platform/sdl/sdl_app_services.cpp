#include "platform/sdl/sdl_app_services.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <fstream>
#include <sstream>

#include "platform/core/log.h"

namespace mg {

void SdlAppServices::setOrientation(Orientation o) {
    AppServices::setOrientation(o);
    static const char* kHints[] = {"LandscapeLeft", "LandscapeRight", "Portrait", "PortraitUpsideDown",
                                   "LandscapeLeft LandscapeRight Portrait PortraitUpsideDown"};
    SDL_SetHint(SDL_HINT_ORIENTATIONS, kHints[static_cast<int>(o)]);
}

void SdlAppServices::setSleepTimeoutNever() {
    AppServices::setSleepTimeoutNever();
    SDL_DisableScreenSaver();
#ifdef __EMSCRIPTEN__
    // A page keeps the screen on with a wake lock, which the page holds while shown.
    EM_ASM({
        if (Module.mgKeepAwake) Module.mgKeepAwake();
    });
#endif
}

void SdlAppServices::setFullScreen(bool on) {
    AppServices::setFullScreen(on);
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlAppServices::openable(const std::string& url) {
    for (const char* scheme : {"https://", "http://", "market://"})
        if (url.rfind(scheme, 0) == 0 && url.size() > std::char_traits<char>::length(scheme)) {
            for (char c : url)
                if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
            return true;
        }
    return false;
}

void SdlAppServices::openUrl(const std::string& url) {
    AppServices::openUrl(url);
    if (!openable(url)) {
        Log::warning("not opening \"" + url + "\": only web and store addresses are opened");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) Log::warning("cannot open " + url + ": " + SDL_GetError());
}

void SdlAppServices::quit() {
    AppServices::quit();
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

Reachability SdlAppServices::reachability() const {
    if (offline) return Reachability::NotReachable;
#ifdef __EMSCRIPTEN__
    // A page sees no routing table; the browser says whether it is online.
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) ? Reachability::ViaLocalNetwork : Reachability::NotReachable;
#endif
    // Linux and Android keep the routing table here; a default route means a network.
    std::ifstream routes("/proc/net/route");
    if (!routes) return Reachability::ViaLocalNetwork; // cannot tell: assume online, as phones mostly are
    std::string line;
    std::getline(routes, line); // header
    while (std::getline(routes, line)) {
        std::istringstream in(line);
        std::string iface, destination;
        if (!(in >> iface >> destination) || destination != "00000000" || iface == "lo") continue;
        for (const char* mobile : {"rmnet", "ccmni", "pdp"}) // phones' names for the carrier's data link
            if (iface.rfind(mobile, 0) == 0) return Reachability::ViaCarrierData;
        return Reachability::ViaLocalNetwork;
    }
    return Reachability::NotReachable;
}

} // namespace mg
