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
    st.settlePointer(held_, at_, pressAt_, moved);
}

} // namespace mg
