#include "assembly/front_tyre.h"

#include "assembly/drag_front_tyre.h"
#include "assembly/next_button_slide.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/scene_registry.h"

namespace game {

MG_BEHAVIOUR(FrontTyre) {
    info.field<&FrontTyre::FirstTyre>("FirstTyre")
        .message<&FrontTyre::NextScene>("NextScene")
        .message<&FrontTyre::home>("home");
}

const std::vector<RequiredObject>& FrontTyre::requiredObjects() {
    static const std::vector<RequiredObject> list = [] {
        std::vector<RequiredObject> l;
        RequiredObject::numbered(l, "TFPart", 1, kParts, RequiredObject::Sprite | RequiredObject::Collider);
        RequiredObject::numbered(l, "TyreFPart", 1, kParts, RequiredObject::Sprite);
        l.push_back({"TB1"});
        l.push_back({"NextBtn", RequiredObject::Button});
        RequiredObject::rewardObjects(l);
        return l;
    }();
    return list;
}

void FrontTyre::start() {
    FirstTyre = true;
    for (int i = 1; i <= kParts; ++i)
        if (mg::SceneObject* o = find("TyreFPart" + std::to_string(i)); o && o->sprite()) o->sprite()->setAlpha(0);
    startRoutine(box1Set());
}

mg::Routine FrontTyre::box1Set() {
    co_await mg::waitSeconds(0.5);
    for (int i = 1; i <= kParts; ++i)
        if (mg::SceneObject* part = find("TFPart" + std::to_string(i))) part->add<DragFrontTyre>();
}

void FrontTyre::update() {
    mg::SceneObject* placed = find("TB1");
    if (!placed || placed->childCount() != kParts || !FirstTyre) return;
    NextButtonSlide::start(engine(), 0);
    FirstTyre = false;
}

void FrontTyre::NextScene() { load(SceneRegistry::Engine); }

} // namespace game
