#pragma once
#include <memory>
#include <string>
#include <vector>

namespace mg {

class Engine;
class AppServices;

// A window backend: opens a window and gives the engine its renderer, audio and
// input. The driver runs frames; the backend paces them (vsync) and says when the
// game is in the background.
class Window {
public:
    virtual ~Window() = default;
    // False (with the reason) when no display can be opened.
    virtual bool open(Engine& engine, bool liveInput, std::string& whyNot) = 0;
    // Handles pending events; false once the player closed the game.
    virtual bool pumpEvents() = 0;
    // Minimised or in the background: the driver waits instead of running frames.
    virtual bool inBackground() const = 0;
    virtual void waitForEvents() = 0;
    virtual double seconds() const = 0; // real time
    virtual bool screenshot(const std::string& path) = 0;
    virtual std::string preferencePath() const = 0; // folder for the settings file
    virtual AppServices* app() = 0;
    // The system's (or the browser's) languages, most wanted first ("de-AT", "en").
    virtual std::vector<std::string> preferredLanguages() const { return {}; }
    // From now on a person plays: the window's own input drives the engine (a window
    // opened for a script or the bot, whose play has ended and which stays open).
    virtual void takeLiveInput() {}
    // The engine's services (the advert stand-in, the rating prompt) are in place:
    // the window hooks its own input to them, once (and again for an input that
    // takeLiveInput makes later).
    virtual void servicesAttached() {}
};

using WindowFactory = std::unique_ptr<Window> (*)();

} // namespace mg
