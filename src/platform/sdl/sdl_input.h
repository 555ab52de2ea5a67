#pragma once
// Mouse and touch as the game's one pointer (the primary button or the first
// finger), and Escape or the Android back key as the back key. Positions are in
// the engine's screen space, the logical 1280 x 720, which SDL's logical size
// gives both for mouse and for finger events. A press that begins on an overlay
// (advert, rating prompt) goes to the overlay and the game never sees it.
#include <SDL.h>

#include <vector>

#include "platform/backend/input_source.h"
#include "platform/input/input.h"
#include "platform/input/other_fingers.h"
#include "platform/sdl/overlay.h"

namespace mg {

class Engine;
class AdSdkStandIn;
class RatingPrompt;

class SdlInput : public InputSource {
public:
    SdlInput(Engine& engine, Overlay& overlay) : engine_(engine), overlay_(overlay) {}

    // Events arrive between frames and take effect in the next one.
    void handle(const SDL_Event& e);
    void poll(InputState& state) override;
    // A lost focus or a trip to the background ends a press.
    void cancel();
    // Once the engine has its services: a star on the rating prompt opens the
    // game's store page.
    void attachServices();

private:
    enum class Kind { Down, Move, Up, Back };
    struct Event {
        Kind kind;
        Vec2 at;
        bool touch;
    };
    Vec2 logicalOfFinger(const SDL_TouchFingerEvent& f) const;
    void queue(Kind kind, Vec2 at, bool touch) { queue_.push_back({kind, at, touch}); }


    Engine& engine_;
    Overlay& overlay_;
    std::vector<Event> queue_;
    OtherFingers<SDL_FingerID> fingers_; // the other fingers, for the touches list when multi-touch is on
    bool fingerPointer_ = false;  // the pointer is a finger (the mouse waits meanwhile)
    SDL_FingerID pointerFinger_ = 0;
    bool mouseDown_ = false;
    // Applied at poll time:
    bool held_ = false; // the game's pointer is down
    Overlay::Target captured_ = Overlay::Target::None; // the press an overlay took
    Vec2 at_, pressAt_;
    bool cursorShown_ = true;
};

} // namespace mg
