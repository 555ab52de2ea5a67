/*
 * Settles the pointer for one frame and mirrors it as touch 0. The pressed and released flags must
 * be set beforehand; with both set, the phase is Began.
 */
#include "platform/input/input.h"

namespace mg {

void InputState::settlePointer(bool isHeld, Vec2 at, Vec2 pressAt, bool moved) {
    held = isHeld;
    pointer = at;
    pressPosition = pressed ? pressAt : at;
    touches.clear();
    if (pressed || held || released) {
        TouchPhase ph = pressed ? TouchPhase::Began : released ? TouchPhase::Ended : moved ? TouchPhase::Moved : TouchPhase::Stationary;
        touches.push_back({0, pressPosition, ph});
    }
}

} // namespace mg
