#include "platform/headless/scripted_input.h"

#include <algorithm>

namespace mg {

void ScriptedInput::down(Vec2 s, int finger) { queue_.push_back({Kind::Down, s, finger}); }
void ScriptedInput::move(Vec2 s, int finger) { queue_.push_back({Kind::Move, s, finger}); }
void ScriptedInput::up(int finger) { queue_.push_back({Kind::Up, {}, finger}); }
void ScriptedInput::back() { queue_.push_back({Kind::Back, {}, 0}); }

void ScriptedInput::poll(InputState& st) {
    st.pressed = st.released = st.back = false;
    bool moved = false;
    takeEvents(queue_, [&](const Event& e) {
        const bool isPointer = held_ && e.finger == pointerFinger_;
        switch (e.kind) {
        case Kind::Down:
            if (others_.has(e.finger)) break; // already down
            if (isPointer) {
                // Down again without an up: the lift was missed; it is this
                // frame's, and the press the next one's.
                st.released = true;
                held_ = false;
                return false;
            }
            if (held_) {
                others_.down(e.finger, e.at);
                break;
            }
            if (st.released) return false; // lifted this frame: the press comes in the next
            held_ = true;
            pointerFinger_ = e.finger;
            st.pressed = true;
            at_ = pressAt_ = e.at;
            break;
        case Kind::Move:
            if (!others_.move(e.finger, e.at) && (isPointer || !held_)) {
                at_ = e.at; // a mouse moves with its button up too
                moved = true;
            }
            break;
        case Kind::Up:
            if (!others_.up(e.finger) && isPointer) {
                st.released = true;
                held_ = false;
            }
            break;
        case Kind::Back: st.back = true; break;
        }
        return true;
    });
    st.settlePointer(held_, at_, pressAt_, moved);
    others_.pass(st);
}

} // namespace mg
