/*
 * Binds the stage's messages to methods: NextScene loads the Repair scene, home is inherited.
 */
#include "repair/damage_bike.h"

#include "shell/scene_registry.h"

namespace game {

MG_BEHAVIOUR(DamageBike) {
    info.message<&DamageBike::NextScene>("NextScene").message<&DamageBike::home>("home");
}

void DamageBike::NextScene() { load(SceneRegistry::Repair); }

} // namespace game
