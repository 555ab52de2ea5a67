#include "selection/chosen_bike.h"

#include "platform/core/scene_object.h"
#include "shell/game_manager.h"

namespace game {

MG_BEHAVIOUR(ChosenBike) {}

std::string ChosenBike::spriteFor(int bikeClr) {
    switch (bikeClr) {
    case 1: return "BlueBike";
    case 2: return "GreenBike";
    case 3: return "PinkBike";
    case 4: return "RedBike";
    default: return "";
    }
}

void ChosenBike::start() {
    std::string name = spriteFor(GameManager::Instance().BikeClr);
    if (mg::Sprite* s = object().sprite(); s && !name.empty()) s->setSprite(name);
}

} // namespace game
