#pragma once
#include "platform/core/behaviour.h"

namespace game {

// The pulse: the object's scale swings to 110 % on x and y and back, for ever, as
// the object's own tween (stop the object's tweens to end it).
class ScaleBtnEffect : public mg::Behaviour {
    MG_CLASS(ScaleBtnEffect)
public:
    void start() override;
};

} // namespace game
