#pragma once
#include "platform/core/behaviour.h"

namespace game {

// An endless clockwise spin at 45 degrees a second: three turns, then again from
// the start.
class LoopRotate : public mg::Behaviour {
    MG_CLASS(LoopRotate)
public:
    void start() override;
};

} // namespace game
