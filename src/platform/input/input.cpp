#include "platform/input/input.h"

namespace mg {

void ScriptedInput::down(Vec2 s) { queue_.push_back({Kind::Down, s}); }
void ScriptedInput::move(Vec2 s) { queue_.push_back({Kind::Move, s}); }
void ScriptedInput::up() { queue_.push_back({Kind::Up, {}}); }
void ScriptedInput::back() { queue_.push_back({Kind::Back, {}}); }

void ScriptedInput::poll(InputState& st) {
    st.pressed = st.released = st.back = false;
    bool moved = false;
    for (const Event& e : queue_) {
        switch (e.kind) {
        case Kind::Down:
            held_ = true;
            st.pressed = true;
            at_ = pressAt_ = e.at;
            break;
        case Kind::Move:
            at_ = e.at;
            moved = true;
            break;
        case Kind::Up:
            if (held_) st.released = true;
            held_ = false;
            break;
        case Kind::Back: st.back = true; break;
        }
    }
    queue_.clear();
    st.held = held_;
    st.pointer = at_;
    st.pressPosition = st.pressed ? pressAt_ : at_;
    // One finger, mirrored as a touch for code that reads touches.
    st.touches.clear();
    if (st.pressed || st.held || st.released) {
        TouchPhase ph = st.pressed ? TouchPhase::Began
                        : st.released ? TouchPhase::Ended
                        : moved ? TouchPhase::Moved : TouchPhase::Stationary;
        st.touches.push_back({0, st.pressed ? pressAt_ : at_, ph});
    }
}

} // namespace mg
