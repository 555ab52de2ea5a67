#include "effects/scroll_script.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(ScrollScript) {
    info.field<&ScrollScript::speed>("speed").field<&ScrollScript::direction>("direction");
}

void ScrollScript::update() {
    mg::SceneObject& self = object();
    const float dt = engine().deltaTime();
    const float ax = speed.x * direction.x * dt, ay = speed.y * direction.y * dt;
    if (ax == 0 && ay == 0) return;
    // Along the object's own axes: its turn (and its parents') rotates the step.
    mg::Vec3 right = self.right();
    mg::Vec3 up{-right.y, right.x, 0};
    self.setPosition(self.position() + right * ax + up * ay);
}

} // namespace game
