#include "effects/rotate_axix.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(RotateAxix) {}

float RotateAxix::pointerAngle(mg::Vec2 pointer) const {
    mg::Vec2 centre = engine().worldToScreen(object().position());
    // Screen pixels run y down; flip so the angle turns the same way as the world.
    float dx = pointer.x - centre.x;
    float dy = centre.y - pointer.y;
    return std::atan2(dy, dx) * mg::kDegPerRad;
}

void RotateAxix::onPointerDown() {
    mg::Log::info("123");
    mg::Vec3 r = object().right();
    baseAngle = pointerAngle(engine().input().pressPosition) - std::atan2(r.y, r.x) * mg::kDegPerRad;
}

void RotateAxix::onPointerDrag() {
    object().setRotation({0, 0, pointerAngle(engine().input().pointer) - baseAngle});
}

} // namespace game
