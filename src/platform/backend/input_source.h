#pragma once

namespace mg {

struct InputState;

// Fills the engine's input at the start of each frame. Events that arrived since
// the last poll take effect now, in the order they came.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void poll(InputState& state) = 0;
};

} // namespace mg
