#include "assembly/back_tyre.h"

#include "assembly/drag_back_tyre.h"
#include "assembly/next_button_slide.h"
#include "effects/button_effect.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/services/rating_prompt.h"
#include "shell/scene_registry.h"

namespace game {

MG_BEHAVIOUR(BackTyre) {
    info.field<&BackTyre::FirstTyre>("FirstTyre")
        .message<&BackTyre::NextScene>("NextScene")
        .message<&BackTyre::home>("home");
}

const std::vector<RequiredObject>& BackTyre::requiredObjects() {
    static const std::vector<RequiredObject> list = [] {
        std::vector<RequiredObject> l;
        RequiredObject::numbered(l, "TBPart", 1, kParts, RequiredObject::Sprite | RequiredObject::Collider);
        RequiredObject::numbered(l, "TyreBPart", 1, kParts, RequiredObject::Sprite);
        l.push_back({"TF1"});
        l.push_back({"NextBtn", RequiredObject::Button});
        RequiredObject::rewardObjects(l);
        return l;
    }();
    return list;
}

void BackTyre::start() {
    FirstTyre = true;
    for (int i = 1; i <= kParts; ++i)
        if (mg::SceneObject* o = find("TyreBPart" + std::to_string(i)); o && o->sprite()) o->sprite()->setAlpha(0);
    startRoutine(box1Set());
}

mg::Routine BackTyre::box1Set() {
    co_await mg::waitSeconds(0.5);
    for (int i = 1; i <= kParts; ++i)
        if (mg::SceneObject* part = find("TBPart" + std::to_string(i))) {
            part->add<DragBackTyre>();
            part->add<ButtonEffect>();
        }
}

void BackTyre::update() {
    mg::SceneObject* placed = find("TF1");
    if (!placed || placed->childCount() != kParts || !FirstTyre) return;
    if (mg::RatingPrompt* rating = engine().rating()) rating->requestPrompt();
    NextButtonSlide::start(engine(), 0.5f);
    FirstTyre = false;
}

void BackTyre::NextScene() {
    if (mg::RatingPrompt* r = engine().rating()) r->countEvent();
    load(SceneRegistry::FrontTyre);
}

} // namespace game
