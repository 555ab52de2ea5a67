/*
 * Defines the back-tyre stage mostly as data: a spec built around DragBackTyre, which the
 * constructor hands to PartStage and the registration uses to list required objects.
 */
#include "assembly/back_tyre.h"

#include "assembly/drag_back_tyre.h"
#include "shell/scene_registry.h"
#include "shell/scene_requirements.h"

namespace game {

const PartStageSpec BackTyre::kSpec = PartStage::snapping<DragBackTyre>(
    {.nextDelay = 0.5f,
     .askRating = true,
     .countRating = true,
     .nextScene = SceneRegistry::FrontTyre,
     .voice = "VoiceBackTyre"});

// FirstTyre is initialised after the base, so PartStage's constructor must not read through this
// pointer.
BackTyre::BackTyre() : PartStage(kSpec, &FirstTyre) {}

MG_BEHAVIOUR(BackTyre) { PartStage::describe<BackTyre>(info).field<&BackTyre::FirstTyre>("FirstTyre"); }

namespace {
StageRegistration registeredBackTyre(SceneRegistry::BackTyre, "BackTyre",
    [] { return std::vector<RequiredObject>(PartStage::requiredObjects(BackTyre::kSpec)); });
} // namespace

} // namespace game
