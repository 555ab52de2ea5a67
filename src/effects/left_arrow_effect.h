#pragma once
#include "platform/core/behaviour.h"

namespace game {

// A sideways bob for arrows that point left: 0.2 world units to the right (+x)
// and back, for ever, in the plane z = 0.
class LeftArrowEffect : public mg::Behaviour {
    MG_CLASS(LeftArrowEffect)
public:
    void start() override;
};

} // namespace game
