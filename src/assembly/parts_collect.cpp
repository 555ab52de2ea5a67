/*
 * Sets up one stage on top of the shared PartStage. The base class receives kSpec and a pointer to
 * item_Parts, and requiredObjects() extends the base's list for the same spec. At start only the
 * belt is handled here.
 */
#include "assembly/parts_collect.h"

#include "assembly/drag.h"
#include "effects/guide_arrow.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/scene_registry.h"
#include "shell/scene_requirements.h"

namespace game {

const PartStageSpec PartsCollect::kSpec{.partsTag = "Parts",
                                        .count = kParts,
                                        .placedParent = "P",
                                        .addDrag = &PartStage::addDrag<Drag>,
                                        .effect = PartEffect::Pulse,
                                        .armDelay = 1,
                                        .nextScene = SceneRegistry::Final,
                                        .voice = "VoiceParts",
                                        .dropTarget = "Collector"};

// The base is constructed before item_Parts, so it may keep this address, but a value written
// through it there would be overwritten by the member's false initialiser.
PartsCollect::PartsCollect() : PartStage(kSpec, &item_Parts) {}

MG_BEHAVIOUR(PartsCollect) { PartStage::describe<PartsCollect>(info).field<&PartsCollect::item_Parts>("item_Parts"); }

std::vector<RequiredObject> PartsCollect::requiredObjects() {
    std::vector<RequiredObject> l = PartStage::requiredObjects(kSpec);
    l.push_back({"PartsCollect", RequiredObject::Any, "PartsCollect"});
    l.push_back({"Belt", RequiredObject::Sprite});
    l.push_back({"Collector", RequiredObject::Collider, "CollisionScript"});
    l.push_back({"Arrow", RequiredObject::Sprite});
    RequiredObject::points(l, {Drag::kArrowPoint});
    return l;
}

void PartsCollect::start() {
    // A missing belt or animator only leaves the belt still; the base start runs either way.
    if (mg::SceneObject* belt = find("Belt"))
        if (mg::Animator* a = belt->animator()) a->play();
    PartStage::start();
}

void PartsCollect::downArrow(float pX, float pY) { GuideArrow::pointDown(engine(), pX, pY); }

namespace {
// Keep this below kSpec: statics in one file are initialised in order, so kSpec is ready whenever
// the lambda is called.
StageRegistration registeredPartsCollect(SceneRegistry::PartsCollect, "PartsCollect",
    [] { return std::vector<RequiredObject>(PartsCollect::requiredObjects()); });
} // namespace

} // namespace game
