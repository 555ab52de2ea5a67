/*
 * Gives the whole spin to one looping tween; nothing runs per frame.
 */
#include "effects/loop_rotate.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(LoopRotate) {}

void LoopRotate::start() {
    // 1080 degrees at 45 a second last 24 s; whole turns hide the restart.
    engine().tweens().start({.target = &object(),
                             .kind = mg::TweenKind::Rotate,
                             .z = -1080.0f,
                             .speed = 45.0f,
                             .curve = mg::EaseCurve::Linear,
                             .loop = mg::LoopMode::Loop});
}

} // namespace game
