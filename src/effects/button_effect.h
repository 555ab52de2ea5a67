#pragma once
#include "platform/core/behaviour.h"

namespace mg {
class SceneObject;
}

namespace game {

// The wobble: turns its object 5 degrees anticlockwise, then swings it between +5
// and -5 degrees for ever. The swing is the object's tween, not the behaviour's:
// ending the wobble takes stopWobble, not just removing the behaviour.
class ButtonEffect : public mg::Behaviour {
    MG_CLASS(ButtonEffect)
public:
    void start() override;

    // The wobble stop: removes the object's ButtonEffect, stops all its tweens and
    // puts its local rotation back to (0, 0, 0), undoing the first turn as well.
    static void stopWobble(mg::SceneObject& object);
};

} // namespace game
