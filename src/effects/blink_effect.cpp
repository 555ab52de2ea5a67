#include "effects/blink_effect.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(BlinkEffect) {}

void BlinkEffect::start() { startRoutine(blink()); }

// A draw of 0 cannot make this spin: the scheduler resumes a routine at most once
// a step, so such a phase lasts until the next frame at most.
mg::Routine BlinkEffect::blink() {
    for (;;) {
        setAlpha(0);
        time = engine().random().rangeFloat(0, 1);
        co_await mg::waitSeconds(time);
        setAlpha(1);
        time = engine().random().rangeFloat(0, 1);
        co_await mg::waitSeconds(time);
    }
}

void BlinkEffect::setAlpha(float alpha) {
    if (mg::Sprite* s = object().sprite()) s->setAlpha(alpha);
}

} // namespace game
