#pragma once
#include "platform/core/behaviour.h"

namespace game {

// The guide arrow's bob: from where the object is when the effect starts, down
// 0.2 world units and back, for ever, in the plane z = 0.
class DownArrowEffect : public mg::Behaviour {
    MG_CLASS(DownArrowEffect)
public:
    void start() override;
};

} // namespace game
