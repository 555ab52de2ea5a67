#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

namespace game {

// What every stage controller shares: its home action, and loading by index.
class Stage : public mg::Behaviour {
public:
    // Home from mid-stage: the game state is left as it is.
    void home() { load(0); }

protected:
    void load(int index) { engine().loadScene(index); }
};

} // namespace game
