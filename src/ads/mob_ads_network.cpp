#include "ads/mob_ads_network.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(MobAdsNetwork) {}

MobAdsNetwork::~MobAdsNetwork() {
    if (instance == this) instance = nullptr;
}

void MobAdsNetwork::awake() {
    if (instance && instance != this) {
        engine().destroy(object());
        return;
    }
    instance = this;
    engine().keepAcrossLoads(object());
}

} // namespace game
