#include "platform/headless/scripted_input.h"

#include <algorithm>

namespace mg {

void ScriptedInput::down(Vec2 s, int finger) { queue_.push_back({Kind::Down, s, finger}); }
void ScriptedInput::move(Vec2 s, int finger) { queue_.push_back({Kind::Move, s, finger}); }
void ScriptedInput::up(int finger) { queue_.push_back({Kind::Up, {}, finger}); }
void ScriptedInput::back() { queue_.push_back({Kind::Back, {}, 0}); }

ScriptedInput::Finger* ScriptedInput::other(int id) {
    for (Finger& f : others_)
        if (f.id == id) return &f;
    return nullptr;
}

int ScriptedInput::freeNumber() const {
    for (int n = 1;; ++n) {
        bool taken = false;
        for (const Finger& f : others_) taken = taken || f.number == n;
        if (!taken) return n;
    }
}

void ScriptedInput::poll(InputState& st) {
    st.pressed = st.released = st.back = false;
    bool moved = false;
    size_t used = 0;
    for (; used < queue_.size(); ++used) {
        const Event& e = queue_[used];
        const bool isPointer = held_ && e.finger == pointerFinger_;
        switch (e.kind) {
        case Kind::Down:
            if (other(e.finger)) break; // already down
            if (isPointer) {
                // Down again without an up: the lift was missed; it is this
                // frame's, and the press the next one's.
                st.released = true;
                held_ = false;
                goto nextFrame;
            }
            if (held_) {
                others_.push_back({e.finger, freeNumber(), e.at, TouchPhase::Began});
                break;
            }
            if (st.released) goto nextFrame; // lifted this frame: the press comes in the next
            held_ = true;
            pointerFinger_ = e.finger;
            st.pressed = true;
            at_ = pressAt_ = e.at;
            break;
        case Kind::Move:
            if (Finger* f = other(e.finger)) {
                f->at = e.at;
                if (f->phase != TouchPhase::Began) f->phase = TouchPhase::Moved;
            } else if (isPointer || !held_) {
                at_ = e.at; // a mouse moves with its button up too
                moved = true;
            }
            break;
        case Kind::Up:
            if (Finger* f = other(e.finger)) {
                f->phase = TouchPhase::Ended;
            } else if (isPointer) {
                st.released = true;
                held_ = false;
            }
            break;
        case Kind::Back: st.back = true; break;
        }
    }
nextFrame:
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(used));
    st.settlePointer(held_, at_, pressAt_, moved);
    for (const Finger& f : others_) st.touches.push_back({f.number, f.at, f.phase});
    std::erase_if(others_, [](const Finger& f) { return f.phase == TouchPhase::Ended; });
    for (Finger& f : others_) f.phase = TouchPhase::Stationary;
}

} // namespace mg
