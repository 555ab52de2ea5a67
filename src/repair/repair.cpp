#include "repair/repair.h"

#include "shell/scene_registry.h"

namespace game {

MG_BEHAVIOUR(Repair) {
    info.message<&Repair::NextScene>("NextScene").message<&Repair::home>("home");
}

void Repair::NextScene() { load(SceneRegistry::PartsCollect); }

} // namespace game
