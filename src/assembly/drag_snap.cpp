/*
 * Gives a dragged part its snapping: what pick-up, target test and put-back do. partNumber is the
 * shared key: it turns the object's name into a number, or 0 when the part is refused, and outline
 * builds the matching outline's name from it. A placement ends in lockIn, reached through
 * targetTest, either directly or after a glide that glideIn starts and Glided finishes. start has
 * to run before a put-back, because it records the position, order and scale restored there.
 */
#include "assembly/drag_snap.h"

#include <cmath>

#include "assembly/reward_burst.h"
#include "effects/button_effect.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "settings/corner_settings.h"

namespace game {

void DragSnap::start() {
    mg::SceneObject& self = object();
    pos = self.localPosition;
    if (mg::Sprite* s = self.sprite()) Sort = s->order;
    Scl = self.localScale;
}

bool DragSnap::inBox(const mg::Vec3& p, const mg::Vec3& o) {
    // Each bound is rounded to float before the strict compare: a part exactly 0.1
    // away is outside.
    const float left = o.x - kTolerance, right = o.x + kTolerance;
    const float bottom = o.y - kTolerance, top = o.y + kTolerance;
    return p.x > left && p.y > bottom && p.x < right && p.y < top;
}

int DragSnap::numberAfter(const std::string& name, std::string_view prefix, int last) {
    // With prefix "Engine", "Engine7" leaves "7" and gives 7, while "EngineP7" leaves "P7" and
    // gives 0. The whole rest must match, so "Engine07" gives 0 as well.
    if (!name.starts_with(prefix)) return 0;
    std::string_view rest = std::string_view(name).substr(prefix.size());
    for (int i = 1; i <= last; ++i)
        if (rest == std::to_string(i)) return i;
    return 0;
}

int DragSnap::partNumber() const {
    int n = numberAfter(object().name(), target_.part, target_.count);
    // Without a current function any number from 1 to count passes; with one, a part numbered 5
    // gives 0 while the current number is 4.
    return target_.current && n != target_.current() ? 0 : n;
}

mg::SceneObject* DragSnap::outline() const {
    int n = partNumber();
    return n ? engine().find(target_.outline + std::to_string(n)) : nullptr;
}

void DragSnap::setOutlineAlpha(float alpha) const {
    if (mg::SceneObject* o = outline(); o && o->sprite()) o->sprite()->setAlpha(alpha);
}

// Shown at full size above the other sprites, with the outline as a hint.
void DragSnap::pickUp() {
    mg::SceneObject& self = object();
    // A glide of placing help still under way ends where the finger takes the part.
    if (engine().tweens().running(self, mg::TweenKind::Move)) engine().tweens().stop(self);
    if (target_.wobbles) ButtonEffect::stopWobble(self);
    setOutlineAlpha(0.5f);
    if (mg::Sprite* s = self.sprite()) s->order = 50;
    self.localScale = {1, 1, 1};
}

void DragSnap::putBack() {
    // A part that glides in must keep its place, so none of the rest state is restored once the
    // glide has started.
    if (glideIn()) return;
    mg::SceneObject& self = object();
    if (target_.wobbles) self.add<ButtonEffect>();
    setOutlineAlpha(0);
    if (mg::Sprite* s = self.sprite()) s->order = Sort;
    self.localPosition = pos;
    self.localScale = Scl;
}

bool DragSnap::glideIn() {
    mg::SceneObject* o = outline();
    if (!o || !CornerSettings::placingHelp(engine())) return false;
    const mg::Vec3 at = object().position(), to = o->position();
    const float reach = kHelpReach;
    // Both axes must be near: 0.3 off in x and 0.2 in y glides, 0.4 off in x jumps back.
    if (!(std::fabs(at.x - to.x) < reach && std::fabs(at.y - to.y) < reach)) return false;
    // The glide ends on the outline's x and y, which puts the part inside inBox when Glided runs
    // the test. The part keeps its own z, which that test ignores.
    engine().tweens().start({.target = &object(),
                             .kind = mg::TweenKind::Move,
                             .to = mg::Vec3{to.x, to.y, at.z},
                             .duration = 0.2f,
                             .curve = mg::EaseCurve::OutQuad,
                             .onComplete = "Glided"});
    return true;
}

// A pick-up on the way stops the glide, and with it this call.
void DragSnap::Glided() { targetTest(); }

void DragSnap::targetTest() {
    mg::SceneObject* o = outline();
    if (o && inBox(object().position(), o->position())) lockIn(*o);
}

// The outline is passed in already found, and the message goes last: its receiver may move the
// current number on, after which partNumber gives 0 for this part and outline() finds nothing.
void DragSnap::lockIn(mg::SceneObject& outlineObject) {
    mg::SceneObject& self = object();
    self.removeBehaviour(this);
    self.removeCollider();
    RewardBurst::play(engine());
    if (mg::Sprite* s = self.sprite()) s->setAlpha(0);
    if (target_.lockParent)
        if (mg::SceneObject* parent = engine().find(target_.lockParent)) self.setParent(parent, true);
    if (mg::Sprite* s = outlineObject.sprite()) s->setAlpha(1);
    if (target_.notifyObject)
        if (mg::SceneObject* to = engine().find(target_.notifyObject)) engine().send(*to, target_.notifyMessage);
}

} // namespace game
