#pragma once
#include "platform/core/behaviour.h"

namespace game {

// A slow clockwise turn: 5 degrees anticlockwise first, then on to -15000 degrees
// at 20 degrees a second, which lasts far longer than anyone stays on a screen.
class Rotation : public mg::Behaviour {
    MG_CLASS(Rotation)
public:
    void start() override;
};

} // namespace game
