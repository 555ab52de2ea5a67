#include "assembly/front_tyre.h"

#include "shell/scene_registry.h"

namespace game {

MG_BEHAVIOUR(FrontTyre) {
    info.message<&FrontTyre::NextScene>("NextScene").message<&FrontTyre::home>("home");
}

void FrontTyre::NextScene() { load(SceneRegistry::Engine); }

} // namespace game
