#pragma once
#include "platform/core/behaviour.h"

namespace game {

// Breathing: the object narrows to 98 % of its width and back, for ever.
class ArrowEffect : public mg::Behaviour {
    MG_CLASS(ArrowEffect)
public:
    void start() override;
};

} // namespace game
