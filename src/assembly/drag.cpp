/*
 * Fills in the steps DragBase calls: start records the rest state, pickUp lifts the part out of
 * it, and putBack returns to it.
 */
#include "assembly/drag.h"

#include "effects/guide_arrow.h"
#include "effects/scale_btn_effect.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(Drag) {
    info.field<&Drag::offset>("offset").field<&Drag::pos>("pos").field<&Drag::Sort>("Sort");
}

void Drag::start() {
    pos = object().localPosition;
    if (mg::Sprite* s = object().sprite()) Sort = s->order;
}

bool Drag::gate() const { return object().tag() == "Parts"; }

void Drag::pickUp() {
    mg::SceneObject& self = object();
    if (mg::Sprite* s = self.sprite()) s->order = 55;
    self.remove<ScaleBtnEffect>();
    // Stopped before the scale is set, or a running tween could overwrite it.
    engine().tweens().stop(self);
    self.localScale = {1, 1, 1};
    const mg::Vec3 at = engine().point(kArrowPoint);
    GuideArrow::pointDown(engine(), at.x, at.y);
}

void Drag::putBack() {
    mg::SceneObject& self = object();
    GuideArrow::hide(engine());
    // Relies on start having recorded the order and position.
    if (mg::Sprite* s = self.sprite()) s->order = Sort;
    self.add<ScaleBtnEffect>();
    self.localPosition = pos;
}

} // namespace game
