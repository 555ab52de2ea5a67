#include "assembly/parts_collect.h"

#include "assembly/drag.h"
#include "effects/guide_arrow.h"
#include "effects/scale_btn_effect.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/scene_registry.h"

namespace game {

MG_BEHAVIOUR(PartsCollect) {
    info.field<&PartsCollect::item_Parts>("item_Parts")
        .message<&PartsCollect::NextScene>("NextScene")
        .message<&PartsCollect::home>("home");
}

const std::vector<RequiredObject>& PartsCollect::requiredObjects() {
    static const std::vector<RequiredObject> list = [] {
        std::vector<RequiredObject> l;
        l.push_back({"PartsCollect", RequiredObject::Any, "PartsCollect"});
        l.push_back({"Belt", RequiredObject::Sprite});
        l.push_back({"P"});
        l.push_back({"Collector", RequiredObject::Collider, "CollisionScript"});
        l.push_back({"Arrow", RequiredObject::Sprite});
        l.push_back({"NextBtn", RequiredObject::Button});
        RequiredObject::rewardObjects(l);
        return l;
    }();
    return list;
}

void PartsCollect::start() {
    item_Parts = true;
    if (mg::SceneObject* belt = find("Belt"))
        if (mg::Animator* a = belt->animator()) a->play();
    startRoutine(all_D());
}

mg::Routine PartsCollect::all_D() {
    co_await mg::waitSeconds(1.0);
    for (mg::SceneObject* part : engine().findWithTag("Parts")) {
        part->add<Drag>();
        part->add<ScaleBtnEffect>();
    }
}

void PartsCollect::update() {
    mg::SceneObject* collected = find("P");
    if (!collected || collected->childCount() != kParts || !item_Parts) return;
    if (mg::SceneObject* next = find("NextBtn"))
        engine().tweens().start({.target = next,
                                 .kind = mg::TweenKind::Move,
                                 .x = kNextX,
                                 .y = kNextY,
                                 .duration = 1.0f,
                                 .curve = mg::EaseCurve::OutElastic});
    item_Parts = false;
}

void PartsCollect::downArrow(float pX, float pY) { GuideArrow::pointDown(engine(), pX, pY); }

void PartsCollect::NextScene() { load(SceneRegistry::Final); }

} // namespace game
