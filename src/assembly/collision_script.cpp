/*
 * Turns a draggable part into a passenger: it loses its drag behaviour and collider, moves under
 * the belt object and is carried along by a linear tween.
 */
#include "assembly/collision_script.h"

#include "assembly/drag.h"
#include "assembly/reward_burst.h"
#include "effects/guide_arrow.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(CollisionScript) {}

void CollisionScript::onTriggerEnter(mg::SceneObject& other) {
    if (other.tag() != "Parts") return;
    mg::SceneObject* belt = find("P");
    // Checked before anything changes, so without a belt the part stays draggable.
    if (!belt) return;
    RewardBurst::play(engine());
    GuideArrow::hide(engine());
    if (Drag* drag = other.get<Drag>()) other.removeBehaviour(drag);
    if (other.collider()) other.removeCollider();
    other.setParent(belt);
    // Set after setParent, because local coordinates now refer to the belt.
    other.localPosition = {other.localPosition.x, kBeltY, 0};
    engine().tweens().start({.target = &other,
                             .kind = mg::TweenKind::Move,
                             .x = kBeltEndX,
                             .y = kBeltY,
                             .speed = kBeltSpeed,
                             .curve = mg::EaseCurve::Linear,
                             .space = mg::Space::Local});
}

} // namespace game
