/*
 * Turns the object once by hand, then leaves the swinging to an engine tween.
 */
#include "effects/button_effect.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(ButtonEffect) {}

void ButtonEffect::start() {
    mg::SceneObject& self = object();
    // Comes before the tween, so the swing begins at +5: 10 degrees at 45 a second, about 0.22 s.
    self.localRotation.z += 5.0f;
    engine().tweens().start({.target = &self,
                             .kind = mg::TweenKind::Rotate,
                             .z = -5.0f,
                             .speed = 45.0f,
                             .curve = mg::EaseCurve::Linear,
                             .loop = mg::LoopMode::PingPong});
}

void ButtonEffect::stopWobble(mg::SceneObject& object) {
    object.remove<ButtonEffect>();
    object.engine().tweens().stop(object);
    // Reset after the tween is stopped, so it cannot turn the object again.
    object.localRotation = {0, 0, 0};
}

} // namespace game
