#include "selection/selection_s.h"

#include "shell/game_manager.h"
#include "shell/scene_registry.h"

namespace game {

MG_BEHAVIOUR(SelectionS) { info.message<&SelectionS::BikeSelect>("BikeSelect"); }

void SelectionS::BikeSelect(int Num) {
    GameManager::Instance().BikeClr = Num;
    load(SceneRegistry::BackTyre);
}

} // namespace game
