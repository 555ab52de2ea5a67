/*
 * Loads the Truck scene on the message NextScene, and scene 0 on home.
 */
#include "workshop/bike.h"

#include "shell/scene_registry.h"

namespace game {

MG_BEHAVIOUR(Bike) {
    info.message<&Bike::NextScene>("NextScene").message<&Bike::home>("home");
}

void Bike::NextScene() { load(SceneRegistry::Truck); }

} // namespace game
