/*
 * Runs the engine stage as a chain. start resets the counter and hides the outlines, box1Set arms
 * the first part after a short wait, and an AgainD message raises the counter and arms the next
 * part, or slides in the next button after the last. The counter enginePart is shared with
 * DragEngine's gate, so it has to be raised before the next part can be dragged.
 */
#include "assembly/engine.h"

#include "assembly/drag_engine.h"
#include "assembly/next_button_slide.h"
#include "effects/button_effect.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/game_manager.h"
#include "shell/scene_registry.h"

namespace game {

MG_BEHAVIOUR(Engine) {
    LoadingGate::describe<Engine>(info);
    info.message<&Engine::NextScene>("NextScene").message<&Engine::home>("home").message<&Engine::AgainD>("AgainD");
}

const std::vector<RequiredObject>& Engine::requiredObjects() {
    static const std::vector<RequiredObject> list = [] {
        std::vector<RequiredObject> l;
        RequiredObject::numbered(l, "Engine", 1, kParts, RequiredObject::Sprite | RequiredObject::Collider);
        RequiredObject::numbered(l, "EngineP", 1, kParts, RequiredObject::Sprite);
        l.push_back({"Engine", RequiredObject::Any, "Engine"});
        l.push_back({"NextBtn", RequiredObject::Button});
        RequiredObject::rewardObjects(l);
        return l;
    }();
    return list;
}

void Engine::start() {
    gate_.open();
    // Set before the routine starts, because box1Set reads it to choose the first part, and a
    // value left from an earlier visit would arm the wrong one.
    GameManager::Instance().enginePart = 1;
    for (int i = 1; i <= kParts; ++i)
        if (mg::SceneObject* o = find("EngineP" + std::to_string(i)); o && o->sprite()) o->sprite()->setAlpha(0);
    startRoutine(box1Set());
}

mg::Routine Engine::box1Set() {
    co_await mg::waitSeconds(0.5);
    makeDraggable(GameManager::Instance().enginePart);
}

void Engine::makeDraggable(int part) {
    if (mg::SceneObject* o = find("Engine" + std::to_string(part))) {
        o->add<DragEngine>();
        o->add<ButtonEffect>();
    }
}

void Engine::AgainD() {
    int& part = GameManager::Instance().enginePart;
    ++part;
    // After part 10 the counter is 11, which is not below 11, so the button slides in without
    // delay.
    if (part < kParts + 1) makeDraggable(part);
    else NextButtonSlide::start(engine(), 0);
}

void Engine::NextScene() { load(SceneRegistry::Workshop); }

} // namespace game
