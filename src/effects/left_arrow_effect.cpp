/*
 * Starts one endless move whose target is worked out once, from where the object stands at that
 * moment.
 */
#include "effects/left_arrow_effect.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(LeftArrowEffect) {}

void LeftArrowEffect::start() {
    // Place the object before this runs: from x = 1 it heads for 1.2.
    mg::Vec3 p = object().position();
    engine().tweens().start({.target = &object(),
                             .kind = mg::TweenKind::Move,
                             .to = mg::Vec3{p.x + 0.2f, p.y, 0.0f},
                             .duration = 0.5f,
                             .curve = mg::EaseCurve::OutSine,
                             .loop = mg::LoopMode::PingPong});
}

} // namespace game
