#include "assembly/engine.h"

#include "shell/scene_registry.h"

namespace game {

MG_BEHAVIOUR(Engine) {
    info.message<&Engine::NextScene>("NextScene").message<&Engine::home>("home");
}

void Engine::NextScene() { load(SceneRegistry::Workshop); }

} // namespace game
