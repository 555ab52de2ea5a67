// The engine-parts stage (scene 7), class Engine: the name its scene file and its drag behaviour use.
#include "assembly/engine_parts_stage.h"

#include "assembly/drag_engine.h"
#include "shell/game_manager.h"
#include "shell/scene_registry.h"
#include "shell/scene_requirements.h"

namespace game {

// DragEngine's target names no lockParent, so placedParent stays null and no children are counted:
// the stage moves on through AgainD and advance. The wobble in the target becomes
// PartEffect::Wobble.
const PartStageSpec Engine::kSpec = PartStage::snapping<DragEngine>(
    {.current = [] { return &GameManager::Instance().enginePart; },
     .nextScene = SceneRegistry::Workshop,
     .voice = "VoiceEngine",
     .notYet = "NotYet"});

Engine::Engine() : PartStage(kSpec) {}

MG_BEHAVIOUR(Engine) {
    LoadingGate::describe<Engine>(info);
    PartStage::describe<Engine>(info).message<&Engine::AgainD>("AgainD");
}

void Engine::start() {
    gate_.open();
    PartStage::start();
}

std::vector<RequiredObject> Engine::requiredObjects() {
    std::vector<RequiredObject> l = PartStage::requiredObjects(kSpec);
    // A locked-in part finds this object by name to send AgainD; without it the counter would stay
    // put and no further part would become draggable.
    l.push_back({"Engine", RequiredObject::Any, "Engine"});
    return l;
}

namespace {
StageRegistration registeredEngine(SceneRegistry::Engine, "Engine",
    [] { return std::vector<RequiredObject>(Engine::requiredObjects()); });
} // namespace

} // namespace game
