/*
 * One engine tween, started once, does all the work, so no per-frame hook is needed.
 */
#include "effects/arrow_effect.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(ArrowEffect) {}

void ArrowEffect::start() {
    // From a width of 1, the 0.02 change at 0.1 a second takes 0.2 s.
    engine().tweens().start({.target = &object(),
                             .kind = mg::TweenKind::Scale,
                             .x = 0.98f,
                             .speed = 0.1f,
                             .curve = mg::EaseCurve::Linear,
                             .loop = mg::LoopMode::PingPong});
}

} // namespace game
