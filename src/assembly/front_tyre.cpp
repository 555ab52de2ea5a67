/*
 * Sets up the front-tyre stage as data for PartStage. The snap target's parent "TB1" becomes
 * placedParent, so the stage is done when that object has five children.
 */
#include "assembly/front_tyre.h"

#include "assembly/drag_front_tyre.h"
#include "shell/scene_registry.h"
#include "shell/scene_requirements.h"

namespace game {

const PartStageSpec FrontTyre::kSpec = PartStage::snapping<DragFrontTyre>(
    {.nextScene = SceneRegistry::Engine, .voice = "VoiceFrontTyre"});

// Only the address is stored here: FirstTyre gets its initial false after the base constructor,
// and start sets it to true.
FrontTyre::FrontTyre() : PartStage(kSpec, &FirstTyre) {}

MG_BEHAVIOUR(FrontTyre) { PartStage::describe<FrontTyre>(info).field<&FrontTyre::FirstTyre>("FirstTyre"); }

namespace {
StageRegistration registeredFrontTyre(SceneRegistry::FrontTyre, "FrontTyre",
    [] { return std::vector<RequiredObject>(PartStage::requiredObjects(FrontTyre::kSpec)); });
} // namespace

} // namespace game
