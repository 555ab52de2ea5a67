/*
 * After one turn by hand, a single long tween carries the rotation on.
 */
#include "effects/rotation.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(Rotation) {}

void Rotation::start() {
    mg::SceneObject& self = object();
    self.localRotation.z += 5.0f;
    // From +5 it covers 15005 degrees at 20 a second: about 750 s.
    engine().tweens().start({.target = &self,
                             .kind = mg::TweenKind::Rotate,
                             .z = -15000.0f,
                             .speed = 20.0f,
                             .curve = mg::EaseCurve::Linear});
}

} // namespace game
