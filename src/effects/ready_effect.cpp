/*
 * One routine alternates waits and alpha changes for as long as the behaviour lives.
 */
#include "effects/ready_effect.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(ReadyEffect) {}

void ReadyEffect::start() { startRoutine(blink()); }

mg::Routine ReadyEffect::blink() {
    for (;;) {
        co_await mg::waitSeconds(0.2);
        setAlpha(1);
        co_await mg::waitSeconds(0.2);
        setAlpha(0);
    }
}

void ReadyEffect::setAlpha(float alpha) {
    // Without a sprite nothing changes, but the routine keeps running.
    if (mg::Sprite* s = object().sprite()) s->setAlpha(alpha);
}

} // namespace game
