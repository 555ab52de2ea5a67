/*
 * Both ways out of the play-through run in the same order: hide the banner if an ad network
 * exists, reset the game state, then load Home or Selection.
 */
#include "selection/final.h"

#include "ads/mob_ads_network.h"
#include "shell/game_manager.h"
#include "shell/scene_registry.h"

namespace game {

MG_BEHAVIOUR(Final) { info.message<&Final::Home>("Home").message<&Final::Replay>("Replay"); }

void Final::res() { GameManager::Instance().reset(); }

void Final::Home() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->HideBanner();
    res();
    load(SceneRegistry::Home);
}

void Final::Replay() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->HideBanner();
    res();
    load(SceneRegistry::Selection);
}

} // namespace game
