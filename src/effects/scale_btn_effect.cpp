/*
 * Starts one endless tween on the object and holds no state of its own.
 */
#include "effects/scale_btn_effect.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(ScaleBtnEffect) {}

void ScaleBtnEffect::start() {
    // Timed by duration, not speed, so the starting scale does not change the pace.
    engine().tweens().start({.target = &object(),
                             .kind = mg::TweenKind::Scale,
                             .x = 1.1f,
                             .y = 1.1f,
                             .duration = 0.5f,
                             .curve = mg::EaseCurve::OutElastic,
                             .loop = mg::LoopMode::PingPong});
}

} // namespace game
