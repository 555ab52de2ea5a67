#include "assembly/parts_collect.h"

#include "shell/scene_registry.h"

namespace game {

MG_BEHAVIOUR(PartsCollect) {
    info.message<&PartsCollect::NextScene>("NextScene").message<&PartsCollect::home>("home");
}

void PartsCollect::NextScene() { load(SceneRegistry::Final); }

} // namespace game
