#include "shell/scene_requirements.h"

#include <array>

#include "assembly/back_tyre.h"
#include "assembly/engine_parts_stage.h"
#include "assembly/front_tyre.h"
#include "assembly/part_stage.h"
#include "assembly/parts_collect.h"
#include "repair/repair.h"
#include "repair/truck_stage.h"
#include "selection/selection_s.h"
#include "selection/showcase.h"
#include "shell/main_menu.h"
#include "shell/scene_registry.h"
#include "workshop/workshop_stage.h"

namespace game {
namespace {

// One line a scene: a stage that declares its required objects adds itself here.
constexpr std::array<SceneRequirements, SceneRegistry::Count> kScenes = {{
    /* 0 home */ {"MainMenu", [] { return MainMenu::requiredObjects(); }},
    /* 1 bike selection */ {"SelectionS", [] { return SelectionS::requiredObjects(); }},
    /* 2 repair bay */ {"Repair", [] { return Repair::requiredObjects(); }},
    /* 3 parts collection */ {"PartsCollect", [] { return PartsCollect::requiredObjects(); }},
    /* 4 final showcase */ {"Final", [] { return Final::requiredObjects(); }},
    /* 5 back tyre */ {"BackTyre", [] { return PartStage::requiredObjects(BackTyre::kSpec); }},
    /* 6 front tyre */ {"FrontTyre", [] { return PartStage::requiredObjects(FrontTyre::kSpec); }},
    /* 7 engine */ {"Engine", [] { return Engine::requiredObjects(); }},
    /* 8 workshop */ {"Bike", [] { return Bike::requiredObjects(); }},
    /* 9 truck loading */ {"DamageBike", [] { return DamageBike::requiredObjects(); }},
}};

} // namespace

const SceneRequirements* sceneRequirements(int index) {
    if (index < 0 || index >= SceneRegistry::Count || !kScenes[index].objects) return nullptr;
    return &kScenes[index];
}

} // namespace game
