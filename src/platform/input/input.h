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

// The headless source: the driver queues events, each takes effect in the next
// frame. Fingers are named by the caller (0 unless told); as on a touch screen,
// the first finger to go down while none holds the pointer is the pointer, and
// the others are touches numbered from 1 (read only with multi-touch on).
//
// A lift and a press queued for one frame both count, lift first: a pointer
// press that follows a lift already taken this frame waits for the next one, so
// whatever held the lifted finger (a button, a drag) hears its release.
class ScriptedInput : public InputSource {
public:
    void down(Vec2 screen, int finger = 0);
    void move(Vec2 screen, int finger = 0);
    void up(int finger = 0);
    void back();
    void poll(InputState& state) override;

private:
    enum class Kind { Down, Move, Up, Back };
    struct Event {
        Kind kind;
        Vec2 at;
        int finger;
    };
    struct Finger {
        int id;     // the caller's name for it
        int number; // its touch number, from 1
        Vec2 at;
        TouchPhase phase; // since the last poll
    };
    Finger* other(int id);
    int freeNumber() const;

    std::vector<Event> queue_;
    std::vector<Finger> others_; // fingers down that are not the pointer
    bool held_ = false;
    int pointerFinger_ = 0;
    Vec2 at_;
    Vec2 pressAt_;
};

} // namespace mg
