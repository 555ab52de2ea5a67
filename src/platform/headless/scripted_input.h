#pragma once
#include <vector>

#include "platform/backend/input_source.h"
#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/input/other_fingers.h"

namespace mg {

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
    std::vector<Event> queue_;
    OtherFingers<int> others_; // fingers down that are not the pointer, by the caller's names for them
    bool held_ = false;
    int pointerFinger_ = 0;
    Vec2 at_;
    Vec2 pressAt_;
};

} // namespace mg
