#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace game {

// Drifts its object at a constant velocity along its own local axes: per second,
// speed.x * direction.x and speed.y * direction.y (z is ignored).
class ScrollScript : public mg::Behaviour {
    MG_CLASS(ScrollScript)
public:
    mg::Vec3 speed;
    mg::Vec3 direction;

    void update() override;
};

} // namespace game
