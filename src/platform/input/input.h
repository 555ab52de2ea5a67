#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend/input_source.h"
#include "platform/core/math.h"

namespace mg {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int finger = 0;
    Vec2 position; // screen pixels, y down
    TouchPhase phase = TouchPhase::Began;
};

// Input as the game sees it during one frame: the one pointer (mouse or first
// finger), the touches, the back key. Backends fill it at the start of a frame.
struct InputState {
    Vec2 pointer;            // screen pixels, y down
    bool held = false;       // primary button / finger is down
    bool pressed = false;    // went down this frame
    Vec2 pressPosition;      // where it went down (a move in the same frame may follow)
    bool released = false;   // came up this frame
    bool back = false;       // back key pressed this frame
    std::vector<Touch> touches;

    // Ends a backend's poll: the pointer's state after this frame's events, with the
    // one pointer mirrored as touch 0 for code that reads touches.
    void settlePointer(bool isHeld, Vec2 at, Vec2 pressAt, bool moved);
};

// Hands a backend's queued events, oldest first, to `take` until it answers
// false: that event and the ones after it wait for the next frame.
template <class Event, class Take> void takeEvents(std::vector<Event>& queue, Take take) {
    size_t used = 0;
    while (used < queue.size() && take(queue[used])) ++used;
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(used));
}

} // namespace mg
