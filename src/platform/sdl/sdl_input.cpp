/*
 * Turns SDL's mouse, finger and key events into the game's pointer and back key, in two stages.
 * handle() decides which device is the pointer and queues what it does; poll() replays the queue
 * once a frame, offering presses and the back key to the overlay first. Each stage has its own
 * idea of a press: fingerPointer_ and mouseDown_ follow the devices as events arrive, while held_
 * and captured_ change only when poll() reaches the event.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/backend/app_services.h"
#include "platform/services/rating_prompt.h"

namespace mg {

Vec2 SdlInput::logicalOfFinger(const SDL_TouchFingerEvent& f) const {
    // With a logical size set, SDL gives finger positions as fractions of it.
    return {f.x * static_cast<float>(engine_.screenWidth()), f.y * static_cast<float>(engine_.screenHeight())};
}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Touches come as finger events; SDL's mouse copies of them would press twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerPointer_) return;
        mouseDown_ = true;
        queue(Kind::Down, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, false);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || fingerPointer_) return;
        queue(Kind::Move, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, false);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return;
        // Only a press accepted above gets here, so a button let go after cancel() queues no
        // second Up.
        mouseDown_ = false;
        queue(Kind::Up, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, false);
        break;
    case SDL_FINGERDOWN: {
        // Finger events that SDL makes from the mouse are dropped, as the mouse events already
        // count.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        Vec2 at = logicalOfFinger(e.tfinger);
        // The first finger becomes the pointer unless a mouse press has it. Later ones go to
        // fingers_ and stay there: when the pointer finger lifts, none takes its place until a new
        // finger lands.
        if (!fingerPointer_ && !mouseDown_) {
            fingerPointer_ = true;
            pointerFinger_ = e.tfinger.fingerId;
            queue(Kind::Down, at, true);
        } else {
            fingers_.down(e.tfinger.fingerId, at);
        }
        break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        const bool up = e.type == SDL_FINGERUP;
        Vec2 at = logicalOfFinger(e.tfinger);
        if (fingerPointer_ && e.tfinger.fingerId == pointerFinger_) {
            if (up) fingerPointer_ = false;
            queue(up ? Kind::Up : Kind::Move, at, true);
        } else if (up) {
            fingers_.up(e.tfinger.fingerId, at);
        } else {
            fingers_.move(e.tfinger.fingerId, at);
        }
        break;
    }
    case SDL_KEYDOWN:
        // Key repeats are skipped, so holding the key down goes back once.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
            queue(Kind::Back, {}, false);
        break;
    default: break;
    }
}

void SdlInput::cancel() {
    // The press ends off the screen, so that no button takes it for a tap.
    if (fingerPointer_ || mouseDown_) queue(Kind::Up, {-10000, -10000}, fingerPointer_);
    // Cleared after the Up is queued, since the test above needs them.
    fingerPointer_ = mouseDown_ = false;
    fingers_.clear();
}

void SdlInput::attachServices() {
    if (RatingPrompt* r = engine_.rating()) {
        // The action refers to the engine, not to this object, so the engine must outlive it.
        Engine& e = engine_;
        r->setRateAction([&e] { e.app().openUrl("market://details?id=" + e.app().packageIdentifier()); });
    }
}

void SdlInput::poll(InputState& st) {
    // These last one frame. A quick tap can set both pressed and released in one poll; in Down,
    // Up, Down the last Down waits for the next.
    st.pressed = st.released = st.back = false;
    bool moved = false;
    takeEvents(queue_, [&](const Event& e) {
        // A press after a lift this frame waits for the next one, so that what
        // held the lifted finger (a direction button, a drag) hears its release.
        if (e.kind == Kind::Down && st.released) return false;
        switch (e.kind) {
        case Kind::Down:
            // A second press during a held or captured one is ignored.
            if (held_ || captured_ != Overlay::Target::None) break;
            captured_ = overlay_.hit(engine_, e.at);
            if (captured_ != Overlay::Target::None) break;
            held_ = true;
            st.pressed = true;
            at_ = pressAt_ = e.at;
            break;
        case Kind::Move:
            if (captured_ != Overlay::Target::None) break;
            // Followed without a press too, so a hovering mouse moves the pointer.
            at_ = e.at;
            moved = true;
            break;
        case Kind::Up:
            if (captured_ != Overlay::Target::None) {
                Overlay::Target t = captured_;
                captured_ = Overlay::Target::None;
                // The overlay gets the release point, which after cancel() lies far off the
                // screen.
                overlay_.tap(engine_, t, e.at);
                break;
            }
            // A lift whose press was never taken gives the game no release.
            if (!held_) break;
            held_ = false;
            st.released = true;
            at_ = e.at;
            break;
        case Kind::Back:
            // The game hears the back key only when the overlay has not used it.
            if (!overlay_.back(engine_)) st.back = true;
            break;
        }
        return true;
    });
    st.settlePointer(held_, at_, pressAt_, moved);
    fingers_.pass(st, engine_.multiTouch());

    // SDL is called only when the engine's wish changes.
    if (engine_.cursorVisible() != cursorShown_) {
        cursorShown_ = engine_.cursorVisible();
        SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
    }
}

} // namespace mg
