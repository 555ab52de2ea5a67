/*
 * On start, asks GameManager for the chosen colour's sprite name and applies it only if the object
 * has a sprite and the name is not empty.
 */
#include "selection/chosen_bike.h"

#include "platform/core/scene_object.h"
#include "shell/game_manager.h"

namespace game {

MG_BEHAVIOUR(ChosenBike) {}

std::string ChosenBike::spriteFor(int bikeClr) { return GameManager::bikeSprite(bikeClr); }

void ChosenBike::start() {
    std::string name = spriteFor(GameManager::Instance().BikeClr);
    if (mg::Sprite* s = object().sprite(); s && !name.empty()) s->setSprite(name);
}

} // namespace game
